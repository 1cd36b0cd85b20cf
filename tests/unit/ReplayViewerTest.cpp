// ReplayViewer: what the viewer says at the end of a replay, verified or from version 1.0.
#include <gtest/gtest.h>

#include <string>

#include "app/ReplayViewer.h"
#include "replay/ReplayFile.h"

namespace {

// Right pressed and let go again until the end: a seek of ten seconds each time.
std::string watchToTheEnd(const Replay& replay) {
    Game game;
    ReplayViewer viewer(game, replay);
    testing::internal::CaptureStdout();
    ReplayKeys forward;
    forward.forward = true;
    for (int press = 0; press < 2 * replay.ticks() / kSeekTicks + 4; ++press) {
        viewer.tick(forward);
        viewer.tick(ReplayKeys());
    }
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// A replay from version 1.0 plays to its end and says where it comes from, never that it is verified.
TEST(ReplayViewerTest, AVersionOneReplaySaysSoAtItsEnd) {
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile("tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay", &replay, &error))
        << error;
    const std::string said = watchToTheEnd(replay);
    EXPECT_NE(said.find("a replay from version 1.0"), std::string::npos) << said;
    EXPECT_NE(said.find("played to its end: 18101 play ticks"), std::string::npos) << said;
    EXPECT_EQ(said.find("verified"), std::string::npos) << said;
    EXPECT_EQ(said.find("other rules"), std::string::npos) << said;
}
