// The replay viewer without a window: each of its keys does what it says on a press, and only on a press.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "ReplayFixtures.h"
#include "ScopedEnvironment.h"
#include "modes/ReplayViewer.h"
#include "replay/ReplayFile.h"

namespace {

constexpr int kTwoHumans = 3;
// Where each case starts: this many ticks shown at x1.
constexpr int kWatched = 500;

// A tick in which `key` went down `times` times and `other` (if any) once, none of them held at its reading.
Devices pressedTimes(int key, int times, int other = 0) {
    Devices devices;
    devices.pressed[key] = static_cast<std::uint8_t>(times);
    if (other != 0) {
        devices.pressed[other] = 1;
    }
    return devices;
}

class ReplayViewerTest : public ::testing::Test {
protected:
    // A viewer of the recorded match, `kWatched` ticks into it.
    std::unique_ptr<ReplayViewer> watching() {
        auto viewer = std::make_unique<ReplayViewer>(view, match.replay);
        for (int tick = 0; tick < kWatched; ++tick) {
            viewer->step(Devices());
        }
        return viewer;
    }

    Game recording;
    RecordedMatch match = recordMatch(recording, kTwoHumans, 2000, 5, false);
    View view;
};

TEST_F(ReplayViewerTest, EachKeyActsOnItsPress) {
    const struct {
        const char* name;
        std::vector<Devices> ticks;
        int tick;  // on show after them
        int speed;
        bool paused;
    } cases[] = {
        {"nothing pressed", {Devices()}, kWatched + 1, 1, false},
        {"Space pauses", {devicesWith({KEY_SPACE})}, kWatched, 1, true},
        {"P pauses", {devicesWith({KEY_P})}, kWatched, 1, true},
        {"Space again runs", {devicesWith({KEY_SPACE}), devicesWith({KEY_P})}, kWatched + 1, 1, false},
        {"Left seeks back", {devicesWith({KEY_LEFT})}, kWatched - kSeekTicks + 1, 1, false},
        {"Right seeks forward", {devicesWith({KEY_RIGHT})}, kWatched + kSeekTicks + 1, 1, false},
        {"Up is faster", {devicesWith({KEY_UP})}, kWatched + 2, 2, false},
        {"Down is slower", {devicesWith({KEY_UP}), devicesWith({KEY_DOWN})}, kWatched + 3, 1, false},
        {"Down at x1 is half speed", {devicesWith({KEY_DOWN}), Devices(), Devices(), Devices()}, kWatched + 2, 1, false},
        {"Home goes to the kick-off", {devicesWith({KEY_HOME})}, 1, 1, false},
        {"two Rights inside one tick seek twice", {pressedTimes(KEY_RIGHT, 2)}, kWatched + 2 * kSeekTicks + 1, 1, false},
        {"Right and Left inside one tick stay", {pressedTimes(KEY_RIGHT, 1, KEY_LEFT)}, kWatched + 1, 1, false},
        {"two Ups inside one tick are x4", {pressedTimes(KEY_UP, 2)}, kWatched + 4, 4, false},
        {"Space twice inside one tick runs on", {pressedTimes(KEY_SPACE, 2)}, kWatched + 1, 1, false},
        {"Space and P inside one tick pause and run again", {pressedTimes(KEY_SPACE, 1, KEY_P)}, kWatched + 1, 1, false},
        {"a press let go before the tick's reading pauses", {pressedTimes(KEY_SPACE, 1)}, kWatched, 1, true},
        {"keys held on are no press",
         {devicesWith({}, {KEY_SPACE, KEY_P, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_HOME})},
         kWatched + 1,
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto viewer = watching();
        for (const Devices& devices : c.ticks) {
            viewer->step(devices);
        }
        EXPECT_EQ(viewer->shownTick(), c.tick);
        EXPECT_EQ(viewer->player().speed(), c.speed);
        EXPECT_EQ(viewer->player().paused(), c.paused);
        EXPECT_EQ(viewer->next().kind, Next::Kind::Stay);
    }
}

TEST_F(ReplayViewerTest, EscapeGoesBack) {
    const auto viewer = watching();
    viewer->step(devicesWith({KEY_ESC}));
    EXPECT_EQ(viewer->next().kind, Next::Kind::Back);
}

// The viewer's keys are on show in a box at the top left until H hides them; H shows them again.
TEST_F(ReplayViewerTest, HHidesAndShowsTheKeys) {
    Game dressed;
    dressInClearPictures(dressed, view);
    const auto viewer = watching();
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    // The box's navy in the strip above its first line: there only while it is on show.
    const auto boxShown = [&] {
        viewer->draw(frame);
        const int navy = makecol_depth(16, 26, 40, 92);
        int count = 0;
        for (int x = 16; x < 136; ++x) {
            count += getpixel(frame, x, 14) == navy ? 1 : 0;
        }
        return count > 100;
    };
    EXPECT_TRUE(boxShown());
    viewer->step(devicesWith({KEY_H}));
    EXPECT_FALSE(boxShown());
    viewer->step(devicesWith({}, {KEY_H}));
    EXPECT_FALSE(boxShown()) << "held on is no press";
    viewer->step(Devices());
    viewer->step(devicesWith({KEY_H}));
    EXPECT_TRUE(boxShown());
    destroy_bitmap(frame);
}

// E starts a clip of what was just shown; where it cannot be saved, one line says so for each press.
TEST_F(ReplayViewerTest, EachPressOfEAsksForOneClip) {
    char pattern[] = "/tmp/kickabout-viewer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::ofstream(folder + "/not-a-folder") << "in the way";
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/not-a-folder").c_str());
    const auto viewer = watching();
    testing::internal::CaptureStdout();
    for (const Devices& devices : {devicesWith({KEY_E}), devicesWith({}, {KEY_E}), devicesWith({}, {KEY_E}), Devices(),
                                   devicesWith({KEY_E})}) {
        viewer->step(devices);
    }
    const std::string said = testing::internal::GetCapturedStdout();
    std::system(("rm -rf '" + folder + "'").c_str());
    const std::string line =
        "kickabout: Clip not saved: " + folder + "/not-a-folder/kickabout: cannot make the folder: Not a directory\n";
    EXPECT_EQ(said, line + line) << "two presses, two tries; E held on is no press";
}

// A clip is named by the clock it ends on as the score line shows it, fifteen minutes over a match of any
// length: 61 ticks into a three-minute match the line shows 14:50, where the match's own clock stands at
// 5939 ticks (4:56 if read as a designed match's).
TEST(ReplayViewerClipTest, AClipOfAShortMatchIsNamedByTheClockOnShow) {
    char pattern[] = "/tmp/kickabout-viewer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    ScopedEnvironment data("XDG_DATA_HOME", folder.c_str());
    Game recording;
    recording.world.settings.lengthTicks = ticksOfMinutes(3);
    const RecordedMatch match = recordMatch(recording, kTwoHumans, 100, 5, false);
    View view;
    ReplayViewer viewer(view, match.replay);
    for (int tick = 0; tick < 60; ++tick) {
        viewer.step(Devices());
    }
    testing::internal::CaptureStdout();
    viewer.step(devicesWith({KEY_E}));
    viewer.close();
    const std::string said = testing::internal::GetCapturedStdout();
    std::system(("rm -rf '" + folder + "'").c_str());
    EXPECT_EQ(viewer.shownTick(), 61);
    EXPECT_NE(said.find("kickabout: Clip saved to " + folder + "/kickabout/replays/"), std::string::npos) << said;
    EXPECT_NE(said.find("_clip-at-14m50s.mp4\n"), std::string::npos) << said;
}

}  // namespace

// A replay from version 1.0 plays to its end and says where it comes from, never that it is verified.
TEST_F(ReplayViewerTest, AVersionOneReplaySaysSoAtItsEnd) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile("tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay", &replay, &error))
        << error;
    ReplayViewer viewer(view, replay);
    testing::internal::CaptureStdout();
    // Right pressed and let go again until the end: a seek of ten seconds each time.
    for (int press = 0; press < 2 * replay.ticks() / kSeekTicks + 4; ++press) {
        viewer.step(devicesWith({KEY_RIGHT}));
        viewer.step(Devices());
    }
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("a replay from version 1.0"), std::string::npos) << said;
    EXPECT_NE(said.find("played to its end: 18101 play ticks"), std::string::npos) << said;
    EXPECT_EQ(said.find("verified"), std::string::npos) << said;
    EXPECT_EQ(said.find("other rules"), std::string::npos) << said;
}

// The viewer dresses the sides in the recorded teams' kits and names them in the score line: the same
// match recorded between two teams and as the designed pair is drawn differently in both places.
TEST(ReplayViewerKitsTest, TheRecordedTeamsAreWornAndNamed) {
    LoadedAssets assets;
    Game teamsGame;
    teamsGame.world.settings.redTeam = 3;
    teamsGame.world.settings.blueTeam = 7;
    const Replay teams = recordMatch(teamsGame, kTwoHumans, 200, 5, false).replay;
    Replay designed = teams;
    designed.start.world.settings.redTeam = kDesignedRedTeam;
    designed.start.world.settings.blueTeam = kDesignedBlueTeam;
    BITMAP* frames[2];
    for (int k = 0; k < 2; ++k) {
        ReplayViewer viewer(assets.view, k == 0 ? teams : designed);
        for (int tick = 0; tick < 150; ++tick) {
            viewer.step(Devices());
        }
        frames[k] = create_bitmap(kFrameWidth, kFrameHeight);
        viewer.draw(frames[k]);
    }
    // The score line's band at the top right, and the pitch below it where the players stand.
    const auto differing = [&frames](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 380; x < kFrameWidth; ++x) {
                count += getpixel(frames[0], x, y) != getpixel(frames[1], x, y);
            }
        }
        return count;
    };
    EXPECT_GT(differing(0, 14), 50) << "the score line names the teams";
    EXPECT_GT(differing(40, 500), 200) << "the players wear the teams' kits";
    for (BITMAP* frame : frames) {
        destroy_bitmap(frame);
    }
}
