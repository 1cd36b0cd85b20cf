// Saving after a match: S on the screen after it saves once per press; a save that fails says so once per press.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FileTree.h"
#include "ScopedEnvironment.h"
#include "modes/MatchSaving.h"
#include "camera/Camera.h"
#include "match/Game.h"
#include "render/ShadowedText.h"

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
        saving->afterTick(menu, TickInput(), game, pressed(sHeld));
        for (int tick = 0; tick < 20; ++tick) {
            game.update(TickInput());
            saving->afterTick(Screen::Playing, TickInput(), game, pressed(sHeld));
        }
        game.screen = Screen::RedWins;
        saving->afterTick(Screen::Playing, TickInput(), game, pressed(sHeld));
    }

    // Whether S goes down on a tick where it is held or not, as the devices' reading says.
    bool pressed(bool held) {
        const bool down = held && !sHeld;
        sHeld = held;
        return down;
    }

    // Ticks on the screen after the match with S held (true) or up (false), in order; what the game
    // printed meanwhile, standard output then standard error.
    std::string holdS(MatchSaving* saving, std::initializer_list<bool> held) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (const bool s : held) {
            saving->afterTick(Screen::RedWins, TickInput(), game, pressed(s));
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
    bool sHeld = false;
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

// Saved under a long home folder, the line on screen keeps where the replay went and its file name,
// shortened in the middle, within the frame's margins.
TEST_F(MatchSavingTest, TheSavedLineFitsTheFrameWithItsStartAndItsEnd) {
    ScopedEnvironment home("HOME", "/no-such-home");
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/" + std::string(200, 'd') + "/data").c_str());
    MatchSaving saving("");
    playShortMatch(&saving, false);
    const std::string said = holdS(&saving, {false, true});
    const std::string prefix = "kickabout: ";
    ASSERT_EQ(said.rfind(prefix + "Match saved to " + folder + "/", 0), 0u) << said;
    const std::string whole = said.substr(prefix.size(), said.size() - prefix.size() - 1);
    ASSERT_GT(text_length(font, whole.c_str()), kFrameWidth);

    const int grass = makecol_depth(16, 0, 128, 0);
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    BITMAP* const expected = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    clear_to_color(frame, grass);
    clear_to_color(expected, grass);
    saving.drawMessage(frame);
    const std::string shown = fittedToWidth(whole, kFrameWidth - 2 * kTextMargin);
    EXPECT_EQ(shown.rfind("Match saved to /", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 17), ".kickabout-replay") << shown;
    ShadowedText line;
    line.draw(expected, shown, (kFrameWidth - text_length(font, shown.c_str())) / 2, kFrameHeight - 20,
              makecol_depth(16, kInkGrey, kInkGrey, kInkGrey), makecol_depth(16, 0, 0, 0));
    int drawn = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            ASSERT_EQ(getpixel(frame, x, y), getpixel(expected, x, y)) << x << ", " << y;
            if (getpixel(frame, x, y) != grass) {
                ++drawn;
                EXPECT_GE(x, kTextMargin);
                EXPECT_LE(x, kFrameWidth - kTextMargin);
            }
        }
    }
    EXPECT_GT(drawn, 1000);
    destroy_bitmap(frame);
    destroy_bitmap(expected);
}

}  // namespace

// The line saying where the match went goes after a few seconds, on the result screen and on the menu.
TEST_F(MatchSavingTest, TheSavedLineGoesAfterAFewSeconds) {
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/data").c_str());
    MatchSaving saving("");
    playShortMatch(&saving, false);
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    const auto drawsALine = [&] {
        clear_to_color(frame, 0);
        saving.drawMessage(frame);
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                if (getpixel(frame, x, y) != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    holdS(&saving, {false, true});
    EXPECT_TRUE(drawsALine());
    // Escape goes from the result screen to the menu; the line goes on there until its time is up.
    game.screen = Screen::Menu;
    for (int tick = 1; tick < MatchSaving::kMessageTicks; ++tick) {
        saving.afterTick(Screen::Menu, TickInput(), game, false);
    }
    EXPECT_TRUE(drawsALine()) << "the line stays for " << MatchSaving::kMessageTicks << " ticks";
    saving.afterTick(Screen::Menu, TickInput(), game, false);
    EXPECT_FALSE(drawsALine());
    destroy_bitmap(frame);
}
