// Saving after a match: S on the screen after it saves once per press; a save that fails says so once per press.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FileTree.h"
#include "ScopedEnvironment.h"
#include "app/MatchSaving.h"
#include "match/Game.h"

namespace {

class MatchSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kickabout-saving-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // A short match from the menu to red's win, told to `saving` tick by tick as the window does, with
    // S held throughout or not.
    void playShortMatch(MatchSaving* saving, bool sHeld) {
        const Screen menu = game.screen;
        startMatch(game, 4);
        saving->afterTick(menu, TickInput(), game, sHeld);
        for (int tick = 0; tick < 20; ++tick) {
            game.update(TickInput());
            saving->afterTick(Screen::Playing, TickInput(), game, sHeld);
        }
        game.screen = Screen::RedWins;
        saving->afterTick(Screen::Playing, TickInput(), game, sHeld);
    }

    // Ticks on the screen after the match with S held (true) or up (false), in order; what the game
    // printed meanwhile, standard output then standard error.
    std::string holdS(MatchSaving* saving, std::initializer_list<bool> held) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (const bool s : held) {
            saving->afterTick(Screen::RedWins, TickInput(), game, s);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        return out + testing::internal::GetCapturedStderr();
    }

    // How often `part` occurs in `text`.
    static int count(const std::string& text, const std::string& part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    }

    Game game;
    std::string folder;
};

TEST_F(MatchSavingTest, EachPressOfSTriesOnceAndSaysSoOnce) {
    std::ofstream(folder + "/not-a-folder") << "in the way";
    MatchSaving saving("");
    playShortMatch(&saving, false);
    {
        ScopedEnvironment data("XDG_DATA_HOME", (folder + "/not-a-folder").c_str());
        const std::string said = holdS(&saving, {false, true, true, true, true, true});
        EXPECT_EQ(count(said, "kickabout: Not saved: "), 1) << said;
        EXPECT_EQ(count(said, "\n"), 1) << said;
        const std::string again = holdS(&saving, {false, true, true, false, false, true});
        EXPECT_EQ(count(again, "kickabout: Not saved: "), 2) << again << "each new press tries again";
    }
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/data").c_str());
    const std::string said = holdS(&saving, {true, false, true, true, false, true, true});
    EXPECT_EQ(count(said, "kickabout: Match saved to " + folder + "/data/kickabout/replays/"), 1) << said;
    EXPECT_EQ(count(said, "\n"), 1) << said << "a saved match is saved once";
    EXPECT_EQ(count(everyFile(folder + "/data/kickabout/replays"), ".kickabout-replay"), 1);
}

// S held as the match ends does not save it: the key must be let go on the screen after the match first.
TEST_F(MatchSavingTest, SHeldFromTheMatchSavesNothingUntilPressedAgain) {
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/data").c_str());
    MatchSaving saving("");
    playShortMatch(&saving, true);
    EXPECT_EQ(holdS(&saving, {true, true, true}), "");
    EXPECT_EQ(count(holdS(&saving, {false, true}), "kickabout: Match saved to "), 1);
}

}  // namespace
