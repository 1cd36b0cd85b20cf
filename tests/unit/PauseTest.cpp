// Pause: presses of P during play stop the match; paused ticks leave no mark on the match, Escape still leaves.
#include <gtest/gtest.h>

#include "modes/Pause.h"
#include "match/Game.h"
#include "match/MatchState.h"

namespace {

constexpr int kComputerMatch = 4;

uint64_t checksumOf(const Game& game) {
    MatchState state = game;
    return stateChecksum(state);
}

}  // namespace

TEST(PauseTest, PressesToggleOnlyDuringPlay) {
    Pause pause;
    const TickInput none;
    EXPECT_TRUE(pause.tickRuns(true, none, false)) << "the menu is never paused";
    EXPECT_TRUE(pause.tickRuns(false, none, true));
    EXPECT_FALSE(pause.tickRuns(true, none, true)) << "a press pauses on its own tick";
    EXPECT_FALSE(pause.tickRuns(false, none, true)) << "it stays paused until the next press";
    EXPECT_TRUE(pause.paused());
    EXPECT_TRUE(pause.tickRuns(true, none, true)) << "the next press resumes";
    EXPECT_FALSE(pause.paused());
    EXPECT_TRUE(pause.tickRuns(false, none, true));
    EXPECT_FALSE(pause.tickRuns(true, none, true));
    TickInput escape;
    escape.escape = true;
    EXPECT_TRUE(pause.tickRuns(false, escape, true)) << "Escape still leaves";
    EXPECT_FALSE(pause.paused());
    EXPECT_TRUE(pause.tickRuns(true, none, false)) << "result screens and the menu are never paused";
    EXPECT_FALSE(pause.paused());
    EXPECT_TRUE(pause.tickRuns(2, none, true)) << "two presses inside one tick pause and resume";
    EXPECT_FALSE(pause.tickRuns(3, none, true)) << "three leave it paused";
    EXPECT_TRUE(pause.paused());
}

// A match paused now and then is, tick for tick played, the match never paused.
TEST(PauseTest, PausedTicksChangeNothingInTheMatch) {
    Game paused;
    Game straight;
    startMatch(paused, kComputerMatch);
    startMatch(straight, kComputerMatch);
    Pause pause;
    TickInput held;
    held.red.right = true;  // held all along, also while paused
    int played = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        // P goes down on ticks 100, 300, 500, ...: paused for ticks 100-299, 500-699, ...
        const bool pauseKey = tick % 200 == 100;
        const uint64_t before = checksumOf(paused);
        if (pause.tickRuns(pauseKey, held, paused.screen == Screen::Playing)) {
            paused.update(held);
            ++played;
        } else {
            ASSERT_EQ(checksumOf(paused), before);
        }
    }
    EXPECT_GT(played, 1000);
    EXPECT_LT(played, 2500);
    for (int tick = 0; tick < played; ++tick) {
        straight.update(held);
    }
    EXPECT_EQ(checksumOf(paused), checksumOf(straight));
}
