// Formations: what the shapes have in common — red's mirror, the step up the pitch from defence to attack,
// the symmetry across it — and the choice of shapes by the ball's x. The spots themselves are pinned by
// the match traces.
#include <gtest/gtest.h>

#include <cmath>

#include "match/Game.h"

namespace {

using Shape = void (Game::*)(int team);

struct NamedShape {
    const char* name;
    Shape apply;
};

const NamedShape kShapes[] = {
    {"kickoff", &Game::setKickoffFormation},
    {"attack", &Game::setAttackFormation},
    {"midfield", &Game::setMidfieldFormation},
    {"defence", &Game::setDefenceFormation},
};

// Slots that face each other across the pitch's long axis in the play shapes.
const int kAcrossPairs[][2] = {{0, 3}, {1, 2}, {4, 6}, {7, 9}};
const int kOnTheAxis[] = {5, 8};

// The home spot blue's slot `k` takes in a shape.
Vector blueHome(Shape shape, int k) {
    Game game;
    (game.*shape)(kBlueTeam);
    return game.players[k].homeSpot;
}

TEST(Formations, RedTakesBluesShapeMirroredAcrossTheHalfwayLine) {
    for (const NamedShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Game game;
        (game.*shape.apply)(kBlueTeam);
        (game.*shape.apply)(kRedTeam);
        for (int k = 0; k < kSideSize; ++k) {
            const Player& blue = game.players[k];
            const Player& red = game.players[kFirstRed + k];
            EXPECT_EQ(blue.team, kBlueTeam);
            EXPECT_EQ(red.team, kRedTeam);
            EXPECT_EQ(red.homeSpot.x, -blue.homeSpot.x) << "slot " << k;
            EXPECT_EQ(red.homeSpot.y, blue.homeSpot.y) << "slot " << k;
            EXPECT_LT(std::fabs(blue.homeSpot.x), 698.0) << "slot " << k;
        }
    }
}

TEST(Formations, KickoffPutsEachSideInItsOwnHalfOnItsHomeSpotsFacingUp) {
    Game game;
    game.players[15].heading = 45.0f;
    game.players[15].target.x = 1;
    game.players[4].target.x = 1;
    game.setKickoffFormation(kRedTeam);
    for (int k = 0; k < kSideSize; ++k) {
        const Player& red = game.players[kFirstRed + k];
        EXPECT_LT(red.homeSpot.x, 0.0) << "slot " << k;
        EXPECT_EQ(red.target.x, red.homeSpot.x) << "slot " << k;
        EXPECT_EQ(red.target.y, red.homeSpot.y) << "slot " << k;
        EXPECT_EQ(red.heading, 0.0f) << "slot " << k;
    }
    EXPECT_EQ(game.players[4].target.x, 1.0) << "blue is left as it was";
}

// Blue attacks towards -x: each slot stands furthest up-field in attack and furthest back in defence.
TEST(Formations, EachSlotStepsUpThePitchFromDefenceToAttackAndTheShapesAreSymmetric) {
    for (int k = 0; k < kSideSize; ++k) {
        EXPECT_LT(blueHome(&Game::setAttackFormation, k).x, blueHome(&Game::setMidfieldFormation, k).x) << k;
        EXPECT_LT(blueHome(&Game::setMidfieldFormation, k).x, blueHome(&Game::setDefenceFormation, k).x) << k;
    }
    for (const NamedShape& shape : kShapes) {
        if (shape.apply == &Game::setKickoffFormation) {
            continue;
        }
        SCOPED_TRACE(shape.name);
        for (const auto& pair : kAcrossPairs) {
            EXPECT_EQ(blueHome(shape.apply, pair[0]).x, blueHome(shape.apply, pair[1]).x) << pair[0];
            EXPECT_EQ(blueHome(shape.apply, pair[0]).y, -blueHome(shape.apply, pair[1]).y) << pair[0];
        }
        for (const int k : kOnTheAxis) {
            EXPECT_EQ(blueHome(shape.apply, k).y, 0.0) << k;
        }
    }
}

TEST(Formations, ShapesChangeOnlyHomeSpotsAndTeam) {
    Game game;
    Player& p = game.players[3];
    p.pos.x = 11;
    p.target.x = 22;
    p.heading = 33.0f;
    p.team = 0;
    game.setAttackFormation(kBlueTeam);
    game.setMidfieldFormation(kBlueTeam);
    game.setDefenceFormation(kBlueTeam);
    EXPECT_EQ(11.0, p.pos.x);
    EXPECT_EQ(22.0, p.target.x);
    EXPECT_EQ(33.0f, p.heading);
    EXPECT_EQ(kBlueTeam, p.team);
    EXPECT_EQ(blueHome(&Game::setDefenceFormation, 3).x, p.homeSpot.x) << "the last shape set holds";
}

// Ball x below -233 sends blue into attack and red into defence; 233 or more the other way round.
TEST(Formations, ChoiceByBallX) {
    const Shape attack = &Game::setAttackFormation;
    const Shape midfield = &Game::setMidfieldFormation;
    const Shape defence = &Game::setDefenceFormation;
    const struct {
        double ballX;
        Shape blue, red;
    } cases[] = {
        {-300, attack, defence},   {-233.0001, attack, defence}, {-233, midfield, midfield},
        {0, midfield, midfield},   {232.9999, midfield, midfield}, {233, defence, attack},
        {300, defence, attack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ballX);
        Game game;
        game.world.ballPos.x = c.ballX;
        game.chooseFormations();
        Game expected;
        (expected.*c.blue)(kBlueTeam);
        (expected.*c.red)(kRedTeam);
        for (int i = 0; i < kPlayerCount; ++i) {
            EXPECT_EQ(expected.players[i].homeSpot.x, game.players[i].homeSpot.x) << "player " << i;
            EXPECT_EQ(expected.players[i].homeSpot.y, game.players[i].homeSpot.y) << "player " << i;
        }
    }
}

}  // namespace
