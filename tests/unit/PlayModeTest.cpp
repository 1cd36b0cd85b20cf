// The play mode without a window: the menu, a whole match to its result, S's save, P's pause, Escape and --record.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "FileTree.h"
#include "ScopedEnvironment.h"
#include "render/GameFrame.h"
#include "modes/PlayMode.h"
#include "render/PictureLayout.h"
#include "match/MatchState.h"
#include "render/MenuEntries.h"
#include "replay/ReplayFile.h"

namespace {

constexpr int kComputerMatchItem = 4;
// Longer than any match with its golden goal.
constexpr int kLongestMatchTicks = 40000;

Settings classicSettings() {
    Settings settings;
    settings.classic = true;
    return settings;
}

class PlayModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kickabout-playmode-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        frame = create_bitmap(kFrameWidth, kFrameHeight);
    }
    void TearDown() override {
        destroy_bitmap(frame);
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // Down to the computer match and Enter, as a person does from the menu.
    static void startComputerMatch(PlayMode& play) {
        while (play.game().menuCursor != kComputerMatchItem) {
            play.step(devicesWith({KEY_DOWN}));
            play.step(Devices());
        }
        play.step(devicesWith({KEY_ENTER}));
        ASSERT_EQ(play.screen(), "0");
    }

    // Ticks with nothing held until the result screen; false if the match never ends.
    static bool playToTheEnd(PlayMode& play) {
        for (int tick = 0; tick < kLongestMatchTicks && play.game().screen == Screen::Playing; ++tick) {
            play.step(Devices());
        }
        return play.game().screen == Screen::RedWins || play.game().screen == Screen::BlueWins;
    }

    // Ticks with these devices; what the game printed meanwhile, standard output then standard error.
    static std::string stepsSay(PlayMode& play, std::initializer_list<Devices> ticks) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (const Devices& devices : ticks) {
            play.step(devices);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        return out + testing::internal::GetCapturedStderr();
    }

    // Whether the mode's frame is the game's frame alone, with no line or overlay over it.
    bool showsTheGameAlone(const PlayMode& play) {
        play.draw(frame);
        drawGameFrame(assets.view, play.game(), assets.view.backBuffer);
        return countDifferentPixels(frame, assets.view.backBuffer) == 0;
    }

    static int countDifferentPixels(BITMAP* a, BITMAP* b) {
        int different = 0;
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                different += getpixel(a, x, y) != getpixel(b, x, y) ? 1 : 0;
            }
        }
        return different;
    }

    static int count(const std::string& text, const std::string& part) {
        int found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    }

    std::string folder;
    BITMAP* frame = nullptr;
    LoadedAssets assets;
    // The designed frames and flow: no banner, instant replay, band or whistle over them.
    Settings settings = classicSettings();
    AppContext app{settings, assets.view, [](double, bool, std::string*) { return false; }};
};

// A whole match played from the menu; each press of S on the result screen tries once to save it, a
// failed save says so once and waits for the next press, and a saved match is saved once.
TEST_F(PlayModeTest, AMatchPlayedToItsEndIsSavedByOnePressOfS) {
    std::ofstream(folder + "/not-a-folder") << "in the way";
    PlayMode play(app, "");
    startComputerMatch(play);
    ASSERT_TRUE(playToTheEnd(play));
    EXPECT_TRUE(showsTheGameAlone(play)) << "nothing said before S";
    {
        ScopedEnvironment data("XDG_DATA_HOME", (folder + "/not-a-folder").c_str());
        const Devices holdS = devicesWith({}, {KEY_S});
        const std::string said = stepsSay(play, {devicesWith({KEY_S}), holdS, holdS, holdS, Devices()});
        EXPECT_EQ(count(said, "kickabout: Not saved: "), 1) << said;
        EXPECT_EQ(count(said, "\n"), 1) << said << "holding S does not try again";
        EXPECT_EQ(count(stepsSay(play, {devicesWith({KEY_S})}), "kickabout: Not saved: "), 1) << "a new press does";
    }
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/data").c_str());
    const std::string said = stepsSay(play, {devicesWith({KEY_S}), Devices(), devicesWith({KEY_S})});
    EXPECT_EQ(count(said, "kickabout: Match saved to " + folder + "/data/kickabout/replays/"), 1) << said;
    EXPECT_EQ(count(said, "\n"), 1) << said << "a saved match is saved once";
    EXPECT_EQ(count(everyFile(folder + "/data/kickabout/replays"), ".kickabout-replay"), 1);
    EXPECT_FALSE(showsTheGameAlone(play)) << "the frame says where it went";
    EXPECT_EQ(play.next().kind, Next::Kind::Stay);
}

// P stops the match and the next press lets it run; the frame shows the pause meanwhile.
TEST_F(PlayModeTest, PStopsTheMatchUntilPressedAgain) {
    PlayMode play(app, "");
    startComputerMatch(play);
    for (int tick = 0; tick < 200; ++tick) {
        play.step(Devices());
    }
    play.step(devicesWith({KEY_P}));
    ASSERT_TRUE(play.paused());
    MatchState still = play.game();
    const uint64_t checksum = stateChecksum(still);
    for (int tick = 0; tick < 50; ++tick) {
        play.step(devicesWith({}, {KEY_P, KEY_RIGHT}));
    }
    still = play.game();
    EXPECT_EQ(stateChecksum(still), checksum) << "nothing moves while paused";
    EXPECT_FALSE(showsTheGameAlone(play)) << "the pause is shown";
    play.step(devicesWith({KEY_P}));
    EXPECT_FALSE(play.paused());
    still = play.game();
    EXPECT_NE(stateChecksum(still), checksum) << "the tick of the press runs";
    EXPECT_TRUE(showsTheGameAlone(play));
}

// Escape leaves the match for the menu's Quit, and Enter there ends the game; the match left goes to
// --record's file.
TEST_F(PlayModeTest, EscapeLeavesTheMatchAndQuitEndsTheGame) {
    const std::string record = folder + "/last.kickabout-replay";
    PlayMode play(app, record);
    startComputerMatch(play);
    for (int tick = 0; tick < 100; ++tick) {
        play.step(Devices());
    }
    play.step(devicesWith({KEY_ESC}));
    EXPECT_EQ(play.screen(), std::to_string(kQuitMenuItem));
    EXPECT_EQ(play.next().kind, Next::Kind::Stay);
    Replay written;
    std::string error;
    ASSERT_TRUE(readReplayFile(record, &written, &error)) << error;
    EXPECT_EQ(written.ticks(), 100);
    play.step(devicesWith({KEY_ENTER}));
    EXPECT_EQ(play.screen(), "-1");
    EXPECT_EQ(play.next().kind, Next::Kind::Quit);
}

// Every entry of the menu's table that opens a screen opens it over the menu, which stays as it was:
// a row added for a screen with no screen made for it fails here.
TEST_F(PlayModeTest, EveryScreenEntryOpensItsScreenOverTheMenu) {
    ScopedEnvironment data("XDG_DATA_HOME", (folder + "/data").c_str());
    const std::map<MenuScreen, std::string> names = {
        {MenuScreen::Online, "online"}, {MenuScreen::Replays, "replays"}, {MenuScreen::Options, "options"}};
    int screens = 0;
    for (int entry = kFirstEntry; entry <= kMenuEntries; ++entry) {
        if (menuEntry(entry).screen == MenuScreen::None) {
            continue;
        }
        SCOPED_TRACE(menuEntry(entry).label);
        ++screens;
        PlayMode play(app, "");
        Devices downs;
        downs.pressed[KEY_DOWN] = static_cast<std::uint8_t>(entry - kFirstEntry);  // all inside one tick
        play.step(downs);
        ASSERT_EQ(play.menuCursor(), entry);
        ASSERT_EQ(play.next().kind, Next::Kind::Stay);
        play.step(devicesWith({KEY_ENTER}));
        Next opened = play.next();
        ASSERT_EQ(opened.kind, Next::Kind::Open);
        ASSERT_EQ(names.count(menuEntry(entry).screen), 1u) << "a screen this test does not know";
        EXPECT_EQ(opened.mode->screen(), names.at(menuEntry(entry).screen));
        EXPECT_EQ(play.screen(), std::to_string(kQuitMenuItem)) << "the rules stay on their menu";
        EXPECT_EQ(play.next().kind, Next::Kind::Stay) << "opened once";
    }
    EXPECT_EQ(screens, static_cast<int>(names.size()));
}

// The window closing during a match keeps it, as far as it was played, in --record's file.
TEST_F(PlayModeTest, ClosingDuringAMatchRecordsItAsFarAsItWent) {
    const std::string record = folder + "/closed.kickabout-replay";
    PlayMode play(app, record);
    startComputerMatch(play);
    for (int tick = 0; tick < 75; ++tick) {
        play.step(Devices());
    }
    play.close();
    Replay written;
    std::string error;
    ASSERT_TRUE(readReplayFile(record, &written, &error)) << error;
    EXPECT_EQ(written.ticks(), 75);
}

}  // namespace

// A click on the computer match starts it; the button still held from that click does not put the ball
// under the pointer, and a new press in the match does, as it always has.
TEST_F(PlayModeTest, TheClickThatStartsAMatchIsNoPressInIt) {
    PlayMode clicked(app, "");
    Devices click;
    click.mouseX = 400;
    click.mouseY = 4 * kMenuRowStep + kMenuRowOffset + 40;
    click.mouseMoved = true;
    click.mouseLeft = click.mouseLeftPressed = true;
    clicked.step(click);
    ASSERT_EQ(clicked.screen(), "0") << "the computer match, clicked";
    PlayMode keyed(app, "");
    startComputerMatch(keyed);
    Devices held = click;
    held.mouseMoved = held.mouseLeftPressed = false;
    held.mouseY = 100;
    for (int tick = 0; tick < 10; ++tick) {
        clicked.step(held);
        keyed.step(Devices());
    }
    EXPECT_EQ(clicked.game().world.ballPos.x, keyed.game().world.ballPos.x) << "the held click moved nothing";
    EXPECT_EQ(clicked.game().world.ballPos.y, keyed.game().world.ballPos.y);
    clicked.step(Devices());
    keyed.step(Devices());
    clicked.step(held);
    keyed.step(Devices());
    EXPECT_NE(clicked.game().world.ballPos.y, keyed.game().world.ballPos.y) << "a new press puts the ball under the pointer";
}
