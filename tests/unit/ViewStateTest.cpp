// ViewState: the view's camera and draw list follow the match as the game's own did when it held them.
#include <gtest/gtest.h>

#include <set>

#include "match/Game.h"
#include "render/ViewState.h"

namespace {

constexpr int kComputerMatch = 4;
constexpr int kTwoHumans = 3;

bool allPlayerOne(const DrawList& list) {
    for (int k = 0; k < kDrawSlots; ++k) {
        if (list.order[k] != 1 || list.depth[k] != 0.0f) {
            return false;
        }
    }
    return true;
}

TickInput escape() {
    TickInput input;
    input.escape = true;
    return input;
}

}  // namespace

// The frame right after Enter shows the list a new game starts with (player 1 in every slot), also after
// a seek back to a replay's kickoff; each play tick sorts the entities again, and quitting shows the
// last play tick's order.
TEST(ViewState, TheDrawListIsSortedAfterEachPlayTick) {
    Game game;
    ViewState own;
    game.update(TickInput());
    own.follow(game);
    EXPECT_TRUE(allPlayerOne(own.drawList)) << "the menu sorts nothing";
    startMatch(game, kComputerMatch);
    own.follow(game);
    EXPECT_TRUE(allPlayerOne(own.drawList)) << "no play tick yet";
    game.update(TickInput());
    own.follow(game);
    std::set<int> codes;
    for (int k = 0; k < kDrawEntries; ++k) {
        codes.insert(own.drawList.order[k]);
        if (k > 0) {
            EXPECT_LE(own.drawList.depth[k - 1], own.drawList.depth[k]) << "slot " << k;
        }
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kDrawEntries));
    EXPECT_EQ(*codes.begin(), kRedKeeperCode);
    EXPECT_EQ(*codes.rbegin(), kPlayerCount - 1);
    EXPECT_EQ(own.drawList.order[kDrawEntries - 1], kBallCode) << "the parked ball is the nearest";

    for (int tick = 0; tick < 300; ++tick) {
        game.update(TickInput());
    }
    own.follow(game);
    const DrawList lastPlayed = own.drawList;
    game.update(escape());
    TickInput enter;
    enter.menuEnter = true;
    game.update(enter);
    ASSERT_EQ(game.screen, Screen::Quit);
    own.follow(game);
    for (int k = 0; k < kDrawSlots; ++k) {
        EXPECT_EQ(own.drawList.order[k], lastPlayed.order[k]) << "quitting, slot " << k;
    }
    startMatch(game, kComputerMatch);
    own.follow(game);
    EXPECT_TRUE(allPlayerOne(own.drawList)) << "a new match before its first play tick";
}

// The camera of the frame after a tick is where that tick's controls left the ball (here the mouse
// put it at x = 300), not where the ball rolled on to; outside play it stays there.
TEST(ViewState, TheCameraAfterATickIsWhereItsControlsLeftTheBall) {
    Game game;
    ViewState own;
    startMatch(game, kTwoHumans);
    for (int tick = 0; tick < kKickoffTicks + 10; ++tick) {
        game.update(TickInput());
    }
    game.world.ballVelX = 30.0f;
    TickInput click;
    click.mouseLeft = true;
    click.pointerX = 300.0;
    click.pointerY = 50.0;
    game.update(click);
    own.follow(game);
    EXPECT_EQ(own.camera.position.x, 300.0);
    EXPECT_NE(game.world.ballPos.x, 300.0) << "the ball moved on after the controls";
    game.update(escape());
    game.update(TickInput());
    own.follow(game);
    EXPECT_EQ(own.camera.position.x, 300.0) << "the menu leaves the camera where play left it";
}
