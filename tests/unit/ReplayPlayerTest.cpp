// Watching a replay headless: seeks land on the very state of straight play, speeds and pause, sounds at x1 only,
// checksums verified at the end, and a replay that goes out of step stops where it does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ReplayFixtures.h"
#include "ReplayScript.h"
#include "Script.h"
#include "Trace.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {

constexpr int kTwoHumans = 3;
constexpr int kKeyboardAlone = 1;

uint64_t checksumOf(const Game& game) {
    MatchState state = game;
    return stateChecksum(state);
}

class ReplayPlayerTest : public ::testing::Test {
protected:
    Game recording;
    Game watching;
    RecordedMatch match = recordMatch(recording, kTwoHumans, 2000, 21, true);
};

TEST_F(ReplayPlayerTest, SeeksAnywhereInAnyOrderLandOnTheStateOfStraightPlay) {
    ReplayPlayer player(watching, match.replay);
    ASSERT_EQ(2000, player.lastTick());
    EXPECT_EQ(0, player.tick());
    EXPECT_EQ(match.checksums[0], checksumOf(watching));
    for (const int target : {1999, 299, 300, 301, 0, 1234, 2000, 1, 600, 599, 1500, 2000, 17}) {
        player.seek(target);
        EXPECT_EQ(target, player.tick());
        EXPECT_EQ(match.checksums[target], checksumOf(watching)) << "seek to " << target;
    }
    player.seek(100);
    player.seekBy(-333);
    EXPECT_EQ(0, player.tick());
    player.seekBy(5000);
    EXPECT_EQ(2000, player.tick());
    EXPECT_TRUE(player.verified());
    player.seekBy(-333);
    EXPECT_EQ(1667, player.tick());
    EXPECT_EQ(match.checksums[1667], checksumOf(watching));
    EXPECT_FALSE(player.verified());
}

TEST_F(ReplayPlayerTest, SpeedsPauseAndSoundsAtNormalSpeedOnly) {
    ReplayPlayer player(watching, match.replay);
    // Straight play's sounds, tick by tick.
    Game again;
    again = match.replay.start;
    std::vector<TickEvents> sounds;
    for (const TickInput& input : match.replay.inputs) {
        sounds.push_back(again.update(input));
    }
    int heard = 0;
    for (int tick = 1; tick <= 600; ++tick) {
        const TickEvents events = player.frame();
        for (int sound = 0; sound < kSoundCount; ++sound) {
            EXPECT_EQ(sounds[tick - 1].soundStarts[sound], events.soundStarts[sound]) << "tick " << tick;
        }
        heard += events.any() ? 1 : 0;
    }
    EXPECT_GT(heard, 0);
    EXPECT_EQ(600, player.tick());

    const int expectedSpeeds[] = {2, 4, 8, 8};
    for (const int speed : expectedSpeeds) {
        player.faster();
        EXPECT_EQ(speed, player.speed());
    }
    int silent = 0;
    for (int frame = 0; frame < 100; ++frame) {
        silent += player.frame().any() ? 0 : 1;
    }
    EXPECT_EQ(100, silent);
    EXPECT_EQ(1400, player.tick());
    player.togglePause();
    player.frame();
    EXPECT_EQ(1400, player.tick());
    EXPECT_TRUE(player.paused());
    player.togglePause();
    for (int frame = 0; frame < 100; ++frame) {
        player.frame();
    }
    EXPECT_EQ(2000, player.tick()) << "the last frame stops at the last tick";
    EXPECT_TRUE(player.verified());
    EXPECT_EQ(match.checksums[2000], checksumOf(watching));
    for (const int speed : {4, 2, 1, 1}) {
        player.slower();
        EXPECT_EQ(speed, player.speed());
    }
}

TEST_F(ReplayPlayerTest, AChangedInputOrChecksumGoesOutOfStepAtTheNextKeptChecksum) {
    Replay changed = match.replay;
    changed.inputs[700].red.shoot = !changed.inputs[700].red.shoot;
    changed.inputs[700].blue.pass = !changed.inputs[700].blue.pass;
    changed.inputs[700].mouseLeft = true;
    changed.inputs[700].pointerX = 100.0;
    Replay wrongSum = match.replay;
    wrongSum.checksums[2].second ^= 1;
    for (const Replay* replay : {&changed, &wrongSum}) {
        ReplayPlayer player(watching, *replay);
        player.seek(899);
        EXPECT_EQ(-1, player.outOfStepTick()) << "no checksum differs before tick 900";
        EXPECT_EQ(2000, player.endTick());
        player.seek(2000);
        EXPECT_EQ(900, player.tick()) << "nothing after the step is lost is shown";
        EXPECT_EQ(900, player.outOfStepTick());
        EXPECT_EQ(900, player.endTick());
        EXPECT_TRUE(player.showsOutOfStep());
        EXPECT_FALSE(player.verified());
        player.seek(899);
        EXPECT_FALSE(player.showsOutOfStep());
        player.frame();
        EXPECT_TRUE(player.showsOutOfStep());
    }
}

TEST_F(ReplayPlayerTest, AMatchThatEndsBeforeItsLastTickIsOutOfStepThere) {
    // A result screen on the last tick recorded, and more ticks after it that the game cannot play.
    ReplayRecorder recorder;
    Game game;
    startMatch(game, kKeyboardAlone);
    game.world.matchClock = 0;
    game.world.redScore = 1;
    recorder.begin(game, kKeyboardAlone);
    game.update(TickInput());
    recorder.add(TickInput(), game);
    ASSERT_EQ(Screen::RedWins, game.screen);
    Replay ended = recorder.finish();
    {
        ReplayPlayer player(watching, ended);
        EXPECT_EQ(-1, player.outOfStepTick());
        player.frame();
        EXPECT_TRUE(player.verified());
        EXPECT_EQ(Screen::RedWins, watching.screen) << "the replay ends on the result screen";
    }
    ended.inputs.push_back(TickInput());
    ended.checksums.back().first = 2;
    ReplayPlayer player(watching, ended);
    player.frame();
    EXPECT_EQ(1, player.outOfStepTick());
    EXPECT_TRUE(player.showsOutOfStep());
}

TEST(ReplayScriptTest, OnlyAFreshStartWithoutMouseHasAScript) {
    Game game;
    const Replay keys = recordMatch(game, kTwoHumans, 900, 4, false).replay;
    std::string script;
    std::string why;
    ASSERT_TRUE(scriptOfReplay(keys, &script, &why)) << why;
    std::istringstream in(script);
    Script parsed;
    ASSERT_TRUE(parseScript(in, &parsed, &why)) << why;
    for (int tick = 1; tick <= keys.ticks(); ++tick) {
        const TickInput& input = keys.inputs[tick - 1];
        EXPECT_TRUE(tickInputOf(parsed.heldAt(tick)).red == input.red) << tick;
        EXPECT_TRUE(tickInputOf(parsed.heldAt(tick)).blue == input.blue) << tick;
    }

    Game other;
    const Replay mouse = recordMatch(other, kTwoHumans, 900, 4, true).replay;
    EXPECT_FALSE(scriptOfReplay(mouse, &script, &why));
    EXPECT_NE(std::string::npos, why.find("mouse")) << why;
    // The game has played a match already: the next one starts from where that one left the generator.
    Game played;
    recordMatch(played, kTwoHumans, 300, 4, false);
    const Replay later = recordMatch(played, kTwoHumans, 300, 4, false).replay;
    EXPECT_FALSE(scriptOfReplay(later, &script, &why));
    EXPECT_NE(std::string::npos, why.find("freshly built")) << why;
}

// A replay saved by version 1.0: both humans on keys and joystick, the mouse (in frame pixels) moving
// the ball and a home spot, and a goal put in by the mouse in golden-goal time that ends the match. Its
// checksums were of a state with the camera in it: it plays to its recorded result, unverified.
TEST(OlderReplayTest, AReplayOfVersionOnePlaysToItsRecordedResult) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile("tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay", &replay, &error))
        << error;
    EXPECT_EQ("1.0", replay.gameVersion);
    EXPECT_TRUE(replay.version10);
    EXPECT_TRUE(replay.checksums.empty());
    Game game;
    ReplayPlayer player(game, replay);
    ASSERT_EQ(18101, player.lastTick());
    player.seek(player.lastTick());
    EXPECT_TRUE(player.playedThrough()) << "out of step at play tick " << player.outOfStepTick();
    EXPECT_FALSE(player.verified());
    EXPECT_EQ(Screen::RedWins, game.screen);
    EXPECT_EQ(1, game.world.redScore);
    EXPECT_EQ(0, game.world.blueScore);

    // Its final score is the one check it has left: another recorded score is out of step at the end.
    replay.redScore = 2;
    ReplayPlayer other(game, replay);
    other.seek(other.lastTick());
    EXPECT_EQ(other.lastTick(), other.outOfStepTick());
    EXPECT_TRUE(other.showsOutOfStep());
}

}  // namespace

// Down below x1 gives a half and a quarter: a play tick every second or fourth frame, each with the
// sounds it started, on the very states of straight play.
TEST_F(ReplayPlayerTest, SlowMotionPlaysATickEverySecondOrFourthFrame) {
    const struct {
        int slowerPresses;
        const char* shown;
        int framesPerTick;
    } cases[] = {{1, "x1/2", 2}, {2, "x1/4", 4}, {5, "x1/4", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Game game;
        ReplayPlayer player(game, match.replay);
        EXPECT_EQ(player.speedText(), "x1");
        for (int k = 0; k < c.slowerPresses; ++k) {
            player.slower();
        }
        EXPECT_EQ(player.speedText(), c.shown);
        EXPECT_TRUE(player.slowMotion());
        for (int frame = 1; frame <= 40 * c.framesPerTick; ++frame) {
            player.frame();
            ASSERT_EQ(player.tick(), frame / c.framesPerTick) << "frame " << frame;
        }
        EXPECT_EQ(match.checksums[40], checksumOf(game));
        player.faster();
        player.faster();
        EXPECT_EQ(player.speedText(), c.framesPerTick == 2 ? "x2" : "x1");
    }
}
