// Match flow tests: the menu, Escape, the start of a match, the kickoff sequence, and full time.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "SimHarness.h"

using Held = std::initializer_list<bool TickInput::*>;

// An input with exactly these of its own fields held.
static TickInput holding(Held held) {
    TickInput input;
    for (bool TickInput::*const field : held) {
        input.*field = true;
    }
    return input;
}

constexpr bool TickInput::*kUp = &TickInput::menuUp;
constexpr bool TickInput::*kDown = &TickInput::menuDown;
constexpr bool TickInput::*kEnter = &TickInput::menuEnter;
constexpr bool TickInput::*kEscape = &TickInput::escape;

class MatchFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = freshGame();
        world = &game->world;
    }

    // One update with exactly these held.
    void tick(Held held = {}) { game->update(holding(held)); }

    void startMatch(int item) { ::startMatch(*game, item); }

    void playTicks(int count) {
        for (int i = 0; i < count; ++i) {
            tick();
        }
    }

    Game* game = nullptr;
    World* world = nullptr;
};

TEST_F(MatchFlowTest, ArrowsMoveTheHighlightOncePerPressWithinOneToFive) {
    tick({kDown});
    EXPECT_EQ(game->state, 1) << "the first menu tick after start-up ignores the arrows";
    tick();
    for (int held = 0; held < 3; ++held) {
        tick({kDown});
    }
    EXPECT_EQ(game->state, 2);
    for (const int expected : {3, 4, 5, 5}) {
        tick();
        tick({kDown});
        EXPECT_EQ(game->state, expected);
    }
    tick();
    tick({kUp, kDown});
    EXPECT_EQ(game->state, 5) << "up and down together cancel";
    for (const int expected : {4, 3, 2, 1, 1}) {
        tick();
        tick({kUp});
        EXPECT_EQ(game->state, expected);
    }
}

TEST_F(MatchFlowTest, EscapeLeadsToTheQuitItemFromEveryState) {
    const struct {
        int from;
        Held keys;
        int to;
    } cases[] = {
        {Playing, {kEscape}, 5},
        {RedWins, {kEscape}, 5},
        {BlueWins, {kEscape}, 5},
        {2, {kEscape}, 5},
        {2, {kEscape, kUp}, 4},  // Escape first, then the menu tick reads the arrow
        {Playing, {kEscape, kEnter}, Quit},
        {RedWins, {kEnter}, RedWins},
        {Quit, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from);
        game->state = c.from;
        game->keyboardPlayer = 1;
        tick(c.keys);
        EXPECT_EQ(game->state, c.to);
    }
}

TEST_F(MatchFlowTest, AResultScreenChangesNothing) {
    startMatch(4);
    playTicks(3);
    game->state = BlueWins;
    const int clock = world->matchClock;
    const double ballY = world->ballPos.y;
    const double keeperX = game->redKeeper.pos.x;
    playTicks(5);
    EXPECT_EQ(game->state, BlueWins);
    EXPECT_EQ(world->matchClock, clock);
    EXPECT_EQ(world->ballPos.y, ballY);
    EXPECT_EQ(game->redKeeper.pos.x, keeperX);
}

TEST_F(MatchFlowTest, EnterChoosesWhoSteersAndStartsAFreshMatch) {
    const struct {
        int item;
        int keyboardPlayer, joystickPlayer;
    } cases[] = {{1, 15, -1}, {2, -1, 5}, {3, 15, 5}, {4, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        world->redScore = 3;
        world->matchClock = 12;
        game->players[7].pos.x = 0.0;
        game->redKeeper.pos.y = 40.0;
        startMatch(c.item);
        EXPECT_EQ(game->state, Playing);
        EXPECT_EQ(game->keyboardPlayer, c.keyboardPlayer);
        EXPECT_EQ(game->joystickPlayer, c.joystickPlayer);
        EXPECT_EQ(world->redScore, 0);
        EXPECT_EQ(world->matchClock, kMatchTicks);
        EXPECT_EQ(world->kickoffCountdown, kKickoffTicks);
        EXPECT_EQ(game->players[7].pos.x, 632.0);
        EXPECT_EQ(game->redKeeper.pos.y, 0.0);
        tick();
        for (int i = 0; i < kPlayerCount; ++i) {
            EXPECT_EQ(game->players[i].aiControlled, i != c.keyboardPlayer && i != c.joystickPlayer) << i;
        }
        game->state = 1;
    }
    startMatch(5);
    EXPECT_EQ(game->state, Quit);
}

TEST_F(MatchFlowTest, KickoffParksTheBallThenHoldsEveryoneOnTheSpotsThenPlays) {
    startMatch(4);
    tick();
    EXPECT_EQ(world->kickoffCountdown, 149);
    EXPECT_EQ(world->ballPos.x, 0.0);
    EXPECT_EQ(world->ballPos.y, 900.0);
    EXPECT_EQ(world->matchClock, kMatchTicks - 1);
    playTicks(99);
    EXPECT_EQ(world->kickoffCountdown, 50);
    EXPECT_EQ(world->ballPos.y, 900.0);
    game->players[3].pos.x = 40.0;
    game->players[3].heading = 33.0f;

    tick();
    EXPECT_EQ(world->kickoffCountdown, 49);
    EXPECT_EQ(world->ballPos.x, 0.0);
    EXPECT_EQ(world->ballPos.y, 0.0);
    EXPECT_EQ(game->players[3].pos.x, 147.0);
    EXPECT_EQ(game->players[3].pos.y, 210.0);
    EXPECT_EQ(game->players[3].heading, 0.0f);
    EXPECT_EQ(game->players[15].pos.x, -170.0);

    playTicks(49);
    EXPECT_EQ(world->kickoffCountdown, 0);
    EXPECT_EQ(game->players[0].homeSpot.x, 147.0);
    tick();
    EXPECT_EQ(world->matchClock, kMatchTicks - 151);
    EXPECT_EQ(game->players[0].homeSpot.x, -277.0);
    EXPECT_EQ(game->players[10].homeSpot.x, 277.0);
}

TEST_F(MatchFlowTest, AtFullTimeTheSideAheadWinsAndALevelMatchWaitsForAGoal) {
    const struct {
        int red, blue;
        int state;
    } cases[] = {{1, 0, RedWins}, {0, 2, BlueWins}, {2, 2, Playing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << ":" << c.blue);
        startMatch(4);
        world->kickoffCountdown = 0;
        world->ballPos.x = 0.0;
        world->ballPos.y = 0.0;
        world->redScore = c.red;
        world->blueScore = c.blue;
        world->matchClock = 1;
        tick();
        EXPECT_EQ(game->state, Playing) << "the clock reaches 0, not below";
        world->matchClock = 0;
        tick();
        EXPECT_EQ(world->matchClock, -1);
        EXPECT_EQ(game->state, c.state);
    }
    world->ballPos.x = 699.0;
    world->ballPos.y = 0.0;
    world->ballVelX = 5.0f;
    world->ballVelY = 0.0f;
    tick();
    EXPECT_EQ(world->redScore, 3);
    EXPECT_EQ(game->state, RedWins);
}
