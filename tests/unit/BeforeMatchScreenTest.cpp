// The before-match screen without a window: its rows for each way to play, Left/Right, the pointer and
// the pads on them, and the match the play mode then starts with exactly what was chosen, saved nowhere.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "ScreenFixtures.h"
#include "modes/BeforeMatchScreen.h"
#include "modes/PlayMode.h"
#include "render/MenuEntries.h"
#include "replay/ReplayFile.h"

namespace {

using Row = BeforeMatchScreen::Row;

constexpr int kRedOnKeyboard = 1;
constexpr int kComputerMatch = 4;

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

Devices buttonPressed(int button) {
    Devices devices;
    devices.buttonPressed[button] = true;
    return devices;
}

class BeforeMatchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.matchTicks = ticksOfMinutes(5);
        settings.difficulty = Level::Normal;
        settings.redTeam = 2;
        settings.blueTeam = 6;
    }

    // The screen for `entry`, and the settings its kick-off handed on (none yet).
    std::unique_ptr<BeforeMatchScreen> screenFor(int entry) {
        kickedOff.reset();
        return std::make_unique<BeforeMatchScreen>(app, entry, [this](const MatchSettings& chosen) { kickedOff = chosen; });
    }

    // The menu's cursor down to `entry` and Enter on it; what the play mode opened.
    static Next chooseEntry(PlayMode& play, int entry) {
        play.step(Devices());  // the menu's cursor follows the rules back from a match
        for (int row = 0; row < kMenuEntries && play.menuCursor() != entry; ++row) {
            play.step(devicesWith({play.menuCursor() < entry ? KEY_DOWN : KEY_UP}));
        }
        EXPECT_EQ(play.menuCursor(), entry);
        play.step(devicesWith({KEY_ENTER}));
        return play.next();
    }

    ConfigFolder config{"kickabout-beforematch"};
    LoadedAssets assets;
    Settings settings;
    AppContext app{settings, assets.view, [](double, bool, std::string*) { return false; }};
    std::optional<MatchSettings> kickedOff;
};

// Only the rows that matter: no Computer row when people steer both sides; the kick-off row last.
TEST_F(BeforeMatchScreenTest, TheRowsFollowTheWayToPlay) {
    const std::vector<Row> all = {Row::Length, Row::Computer, Row::RedTeam, Row::BlueTeam, Row::KickOff};
    const std::vector<Row> people = {Row::Length, Row::RedTeam, Row::BlueTeam, Row::KickOff};
    const std::map<int, std::vector<Row>> expected = {{1, all}, {2, all}, {3, people}, {4, all}};
    for (const auto& [entry, rows] : expected) {
        const auto screen = screenFor(entry);
        EXPECT_EQ(screen->rows(), rows) << menuEntry(entry).label;
        EXPECT_EQ(screen->cursorRow(), Row::Length) << menuEntry(entry).label;
        EXPECT_EQ(screen->chosen(), matchSettingsOf(settings)) << "starts at the Options values";
        EXPECT_EQ(screen->screen(), "before match");
    }
}

// Left and Right (or the stick) move each row along its list and stop at its ends; the computer's
// level is one for both sides.
TEST_F(BeforeMatchScreenTest, LeftAndRightChangeEachRowWithinItsList) {
    const auto screen = screenFor(kComputerMatch);
    Devices stickLeft;
    stickLeft.stickLeftPressed = true;
    Devices stickDown;
    stickDown.stickDownPressed = true;
    const struct {
        const char* what;
        Devices tick;
        int minutes;
        Level level;
        int red;
        int blue;
    } steps[] = {
        {"Right: a longer match", devicesWith({KEY_RIGHT}), 9, Level::Normal, 2, 6},
        {"Right twice in a tick", [] { Devices d = devicesWith({KEY_RIGHT}); d.pressed[KEY_RIGHT] = 2; return d; }(),
         15, Level::Normal, 2, 6},
        {"Right past the longest", devicesWith({KEY_RIGHT}), 15, Level::Normal, 2, 6},
        {"the stick's left", stickLeft, 9, Level::Normal, 2, 6},
        {"Down to the computer, Left", devicesWith({KEY_DOWN, KEY_LEFT}), 9, Level::Easy, 2, 6},
        {"Left past the easiest", devicesWith({KEY_LEFT}), 9, Level::Easy, 2, 6},
        {"the stick down to red's team, Left", [&] { Devices d = stickDown; d.pressed[KEY_LEFT] = 3; return d; }(),
         9, Level::Easy, 0, 6},
        {"Left past the first team", devicesWith({KEY_LEFT}), 9, Level::Easy, 0, 6},
        {"Down to blue's team, Right", devicesWith({KEY_DOWN, KEY_RIGHT}), 9, Level::Easy, 0, 7},
        {"Right to the last team and past it", [] { Devices d = devicesWith({KEY_RIGHT}); d.pressed[KEY_RIGHT] = 9; return d; }(),
         9, Level::Easy, 0, kTeamCount - 1},
        {"Down to kick-off: Left and Right change nothing", devicesWith({KEY_DOWN, KEY_LEFT}), 9, Level::Easy, 0,
         kTeamCount - 1},
    };
    for (const auto& s : steps) {
        screen->step(s.tick);
        const MatchSettings& chosen = screen->chosen();
        EXPECT_EQ(minutesOfLength(chosen.lengthTicks), s.minutes) << s.what;
        EXPECT_EQ(chosen.redLevel, s.level) << s.what;
        EXPECT_EQ(chosen.blueLevel, s.level) << s.what;
        EXPECT_EQ(chosen.redTeam, s.red) << s.what;
        EXPECT_EQ(chosen.blueTeam, s.blue) << s.what;
        EXPECT_EQ(screen->next().kind, Next::Kind::Stay) << s.what;
    }
    EXPECT_EQ(screen->cursorRow(), Row::KickOff);
    screen->step(devicesWith({KEY_DOWN}));
    EXPECT_EQ(screen->cursorRow(), Row::KickOff) << "nothing below the kick-off";
    EXPECT_FALSE(kickedOff.has_value());
}

// Enter or button 0 kicks off from any row with what is chosen; Escape or button 1 goes back with nothing.
TEST_F(BeforeMatchScreenTest, EnterOrButtonKicksOffAndEscapeOrButtonGoesBack) {
    const struct {
        const char* what;
        Devices tick;
        bool kicksOff;
    } cases[] = {
        {"Enter", devicesWith({KEY_ENTER}), true},
        {"the keypad's Enter", devicesWith({KEY_ENTER_PAD}), true},
        {"button 0", buttonPressed(kChooseButton), true},
        {"Escape", devicesWith({KEY_ESC}), false},
        {"button 1", buttonPressed(kBackButton), false},
    };
    for (const auto& c : cases) {
        const auto screen = screenFor(kRedOnKeyboard);
        screen->step(devicesWith({KEY_RIGHT}));
        screen->step(Devices());
        ASSERT_EQ(screen->next().kind, Next::Kind::Stay) << c.what;
        screen->step(c.tick);
        EXPECT_EQ(screen->next().kind, Next::Kind::Back) << c.what;
        ASSERT_EQ(kickedOff.has_value(), c.kicksOff) << c.what;
        if (c.kicksOff) {
            EXPECT_EQ(minutesOfLength(kickedOff->lengthTicks), 9) << c.what;
            EXPECT_EQ(kickedOff->redTeam, 2) << c.what;
        }
    }
}

// The pointer finds every row; a click on a row's left arrow steps it back, elsewhere on it forward,
// and a click on the kick-off row kicks off.
TEST_F(BeforeMatchScreenTest, ThePointerChoosesARowAndAClickChangesItOrKicksOff) {
    const auto screen = screenFor(kComputerMatch);
    for (size_t row = 1; row < screen->rows().size(); ++row) {
        screen->step(devicesWith({KEY_DOWN}));
    }
    // Each row's first line under the pointer, from the top, where the cursor moves onto it.
    std::map<Row, int> rowY;
    for (int y = 0; y < kFrameHeight; y += 2) {
        const Row before = screen->cursorRow();
        screen->step(pointerAt(400, y, false));
        if (screen->cursorRow() != before) {
            rowY.emplace(screen->cursorRow(), y);
        }
    }
    ASSERT_EQ(rowY.size(), screen->rows().size()) << "every row under the pointer somewhere";
    EXPECT_FALSE(kickedOff.has_value()) << "hovering changes nothing";
    EXPECT_EQ(screen->chosen(), matchSettingsOf(settings)) << "hovering changes nothing";

    screen->step(pointerAt(600, rowY[Row::RedTeam], true));
    EXPECT_EQ(screen->chosen().redTeam, 3) << "a click right of the value";
    screen->step(pointerAt(200, rowY[Row::Length], true));
    EXPECT_EQ(minutesOfLength(screen->chosen().lengthTicks), 3) << "a click on the label side, left of the arrow";
    EXPECT_FALSE(kickedOff.has_value());
    screen->step(pointerAt(400, rowY[Row::KickOff], true));
    ASSERT_TRUE(kickedOff.has_value());
    EXPECT_EQ(kickedOff->redTeam, 3);
    EXPECT_EQ(minutesOfLength(kickedOff->lengthTicks), 3);
    EXPECT_EQ(screen->next().kind, Next::Kind::Back);
}

// Through the play mode: each way to play opens the screen today and starts at once in classic; the
// kick-off starts exactly what was chosen, recorded so, for that one match only, written nowhere.
TEST_F(BeforeMatchScreenTest, TheMatchKicksOffWithWhatWasChosenForItAlone) {
    for (const bool classic : {false, true}) {
        settings.classic = classic;
        for (int entry = kFirstEntry; entry < kQuitEntry; ++entry) {
            if (menuEntry(entry).screen != MenuScreen::None) {
                continue;
            }
            PlayMode play(app, "");
            Next opened = chooseEntry(play, entry);
            const std::string what = std::string(menuEntry(entry).label) + (classic ? " in classic" : " today");
            if (classic) {
                EXPECT_EQ(opened.kind, Next::Kind::Stay) << what;
                EXPECT_EQ(play.game().screen, Screen::Playing) << what;
                EXPECT_EQ(play.game().world.settings, matchSettingsOf(settings)) << what;
            } else {
                ASSERT_EQ(opened.kind, Next::Kind::Open) << what;
                EXPECT_EQ(opened.mode->screen(), "before match") << what;
                EXPECT_EQ(play.game().screen, Screen::Menu) << what << ": nothing starts meanwhile";
            }
        }
    }

    settings.classic = false;
    const std::string record = config.path + "/chosen.kickabout-replay";
    PlayMode play(app, record);
    Next opened = chooseEntry(play, kRedOnKeyboard);
    ASSERT_EQ(opened.kind, Next::Kind::Open);
    Mode& before = *opened.mode;
    for (const int key : {KEY_LEFT, KEY_DOWN, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_LEFT}) {
        before.step(devicesWith({key}));
    }
    before.step(devicesWith({KEY_ENTER}));
    ASSERT_EQ(before.next().kind, Next::Kind::Back);
    MatchSettings chosen = matchSettingsOf(settings);
    chosen.lengthTicks = ticksOfMinutes(3);
    chosen.redLevel = chosen.blueLevel = Level::Hard;
    chosen.blueTeam = 5;
    EXPECT_EQ(play.game().screen, Screen::Menu) << "the match starts at the play mode's next tick";
    play.step(Devices());
    ASSERT_EQ(play.game().screen, Screen::Playing);
    EXPECT_EQ(play.game().world.settings, chosen);
    EXPECT_EQ(play.game().world.matchClock, ticksOfMinutes(3));
    for (int tick = 0; tick < 30; ++tick) {
        play.step(Devices());
    }
    EXPECT_EQ(play.game().world.settings, chosen) << "held through the match";
    play.step(devicesWith({KEY_ESC}));
    play.close();
    Replay written;
    std::string error;
    ASSERT_TRUE(readReplayFile(record, &written, &error)) << error;
    EXPECT_EQ(written.start.world.settings, chosen) << "recorded with the teams chosen";

    EXPECT_EQ(minutesOfLength(settings.matchTicks), 5) << "the settings in effect are as they were";
    EXPECT_EQ(settings.blueTeam, 6);
    EXPECT_FALSE(exists(settingsPath())) << "nothing written to the settings file";

    // The next match starts again from the settings in effect.
    opened = chooseEntry(play, kRedOnKeyboard);
    ASSERT_EQ(opened.kind, Next::Kind::Open);
    opened.mode->step(devicesWith({KEY_ESC}));
    ASSERT_EQ(opened.mode->next().kind, Next::Kind::Back);
    play.step(Devices());
    EXPECT_EQ(play.game().screen, Screen::Menu) << "Escape went back to the menu";
    opened = chooseEntry(play, kRedOnKeyboard);
    ASSERT_EQ(opened.kind, Next::Kind::Open);
    opened.mode->step(devicesWith({KEY_ENTER}));
    play.step(Devices());
    ASSERT_EQ(play.game().screen, Screen::Playing);
    EXPECT_EQ(play.game().world.settings, matchSettingsOf(settings));
}

}  // namespace
