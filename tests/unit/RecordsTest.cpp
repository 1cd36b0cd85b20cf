// Match records: the state of a freshly built game and the links between its records.
#include <gtest/gtest.h>

#include "match/Game.h"

// Checks the starting values of a new Game and what three small operations on its records leave
// alone. The records are linked by address: the players and both keepers point at the one World
// inside their own Game, so a link to some other copy would fail the pointer comparisons. The
// later tests first write odd values into fields and then make a single call, which tells a field
// that was kept from one that was set anew.
TEST(Records, FreshGameStandsReadyForTheFirstKickoff) {
    const Game game;
    EXPECT_EQ(Screen::Menu, game.screen);
    EXPECT_EQ(1, game.menuCursor);
    EXPECT_EQ(MenuArrows::Unread, game.menuArrows);
    EXPECT_EQ(-1, game.keyboardPlayer);
    EXPECT_EQ(-1, game.joystickPlayer);
    const World& w = game.world;
    EXPECT_EQ(0, w.redScore);
    EXPECT_EQ(0, w.blueScore);
    EXPECT_EQ(150, w.kickoffCountdown);
    EXPECT_EQ(18000, w.matchClock);
    EXPECT_EQ(0, w.passTarget);
    EXPECT_EQ(-1, w.ballOwner);
    EXPECT_EQ(0.0f, w.ballVelX);
    EXPECT_EQ(0.0f, w.ballVelY);
    EXPECT_EQ(0.0, w.ballPos.x);
    EXPECT_EQ(0.0, w.ballPos.y);
    for (int i = 0; i < kPlayerCount; ++i) {
        const Player& p = game.players[i];
        EXPECT_EQ(i, p.index);
        EXPECT_EQ(&game.world, p.world.get());
        // The teams split the index range at 10: player 9 belongs to team 2, player 10 to team 1.
        EXPECT_EQ(i < 10 ? 2 : 1, p.team);
        EXPECT_TRUE(p.aiControlled);
        EXPECT_EQ(0.0f, p.heading);
        EXPECT_EQ(Standing, p.action);
        EXPECT_EQ(0, w.playerAction[i]);
        EXPECT_EQ(p.homeSpot.x, p.pos.x);
        EXPECT_EQ(p.homeSpot.y, p.pos.y);
        EXPECT_EQ(p.target.x, p.pos.x);
        EXPECT_EQ(p.target.y, p.pos.y);
    }
    EXPECT_EQ(-700.0, game.redKeeper.pos.x);
    EXPECT_EQ(0.0, game.redKeeper.pos.y);
    EXPECT_EQ(700.0, game.blueKeeper.pos.x);
    EXPECT_EQ(700.0, game.blueKeeper.homeSpot.x);
    EXPECT_EQ(&game.world, game.redKeeper.world.get());
    EXPECT_EQ(&game.world, game.blueKeeper.world.get());
}

TEST(Records, ResetMatchStateKeepsTheBallAndItsOwner) {
    Game game;
    World& w = game.world;
    w.ballPos.x = 55;
    w.ballOwner = 12;
    w.redScore = 3;
    // A clock already below zero must come back to the full 18000, not merely be stopped.
    w.matchClock = -40;
    w.ballVelX = 4.5f;
    w.resetMatchState();
    EXPECT_EQ(55.0, w.ballPos.x);
    EXPECT_EQ(12, w.ballOwner);
    EXPECT_EQ(0, w.redScore);
    EXPECT_EQ(18000, w.matchClock);
    EXPECT_EQ(0.0f, w.ballVelX);
}

TEST(Records, PlaceMovesTheKeeperButNotHisTarget) {
    Keeper keeper;
    keeper.target.x = 12;
    keeper.place(-700.0f, 0.0f);
    EXPECT_EQ(-700.0, keeper.pos.x);
    EXPECT_EQ(-700.0, keeper.homeSpot.x);
    EXPECT_EQ(12.0, keeper.target.x);
}

TEST(Records, SetHomeNeverMovesThePlayer) {
    Player p;
    p.pos.x = 5;
    p.target.x = 6;
    p.setHome(1, -170.0f, 0.5f);
    EXPECT_EQ(1, p.team);
    EXPECT_EQ(-170.0, p.homeSpot.x);
    // Exact comparison works here because 0.5 and -170 have exact float values, so widening them
    // to double changes nothing.
    EXPECT_EQ(0.5, p.homeSpot.y);
    EXPECT_EQ(5.0, p.pos.x);
    EXPECT_EQ(6.0, p.target.x);
}
