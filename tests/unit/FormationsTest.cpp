// Formations: the four shapes, red's mirror, and the choice of shapes by the ball's x.
#include <gtest/gtest.h>

#include "match/Game.h"

static void expectHome(const Game& game, int i, double x, double y) {
    EXPECT_EQ(x, game.players[i]->homeSpot->x) << "player " << i;
    EXPECT_EQ(y, game.players[i]->homeSpot->y) << "player " << i;
}

TEST(Formations, KickoffSetsHomeTargetAndHeading) {
    Game game;
    game.players[15]->heading = 45.0f;
    game.players[15]->target->x = 1;
    game.setKickoffFormation(1);
    const Player& p15 = *game.players[15];
    EXPECT_EQ(-170.0, p15.target->x);
    EXPECT_EQ(0.0, p15.target->y);
    EXPECT_EQ(0.0f, p15.heading);
    expectHome(game, 19, -632, 260);
    EXPECT_EQ(-632.0, game.players[19]->target->x);
    expectHome(game, 9, 632, 260);
    expectHome(game, 7, 632, -206);
}

TEST(Formations, ShapesChangeOnlyHomeSpotsAndTeam) {
    Game game;
    Player& p = *game.players[3];
    p.pos->x = 11;
    p.target->x = 22;
    p.heading = 33.0f;
    p.team = 0;
    game.setAttackFormation(2);
    game.setMidfieldFormation(2);
    game.setDefenceFormation(2);
    EXPECT_EQ(11.0, p.pos->x);
    EXPECT_EQ(22.0, p.target->x);
    EXPECT_EQ(33.0f, p.heading);
    EXPECT_EQ(2, p.team);
    expectHome(game, 3, -117, 210);
}

TEST(Formations, ChoiceByBallX) {
    struct Case {
        double ballX;
        double blue0x, red10x, blue8x;
    };
    const Case cases[] = {
        {-300, -552, 117, 33},    // blue attacks, red defends
        {-233.0001, -552, 117, 33},
        {-233, -277, 277, 433},   // both midfield
        {0, -277, 277, 433},
        {232.9999, -277, 277, 433},
        {233, -117, 552, 582},    // red attacks, blue defends
        {300, -117, 552, 582},
    };
    for (const Case& c : cases) {
        Game game;
        game.world->ballPos->x = c.ballX;
        game.chooseFormations();
        EXPECT_EQ(c.blue0x, game.players[0]->homeSpot->x) << c.ballX;
        EXPECT_EQ(-210.0, game.players[0]->homeSpot->y) << c.ballX;
        EXPECT_EQ(c.red10x, game.players[10]->homeSpot->x) << c.ballX;
        EXPECT_EQ(c.blue8x, game.players[8]->homeSpot->x) << c.ballX;
    }
}
