// Options screen: keys and buttons bound or refused, the window, sound and defaults, each in effect and in the settings file.
#include <gtest/gtest.h>

#include <allegro.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "SimHarness.h"
#include "common/VirtualPad.h"
#include "app/Settings.h"
#include "input/ReadInput.h"
#include "modes/OptionsScreen.h"
#include "modes/ScreenLook.h"

namespace {

// The table's rows from the top, as the cursor meets them.
constexpr int kJoystickShootRow = 8;
// Rows count from 0, so a row's number is also how many times Down is pressed from the top to
// reach it.
constexpr int kWindowRow = 10;
constexpr int kSoundRow = 11;
constexpr int kVolumeRow = 12;
// Rows 13 to 15 are in the table with or without pads: tests that connect none still find the
// presentation at 16.
constexpr int kFirstPadRow = 13;  // then the second pad's and the dead zone's
constexpr int kPresentationRow = 16;
constexpr int kLengthRow = 17;
constexpr int kDifficultyRow = 18;
// Rows 19 and 20, between the difficulty and this one, are the red and the blue team.
constexpr int kDefaultsRow = 21;

// What the screen asked of the window. Comparing doubles exactly is fine here, as the sizes are
// whole numbers passed on without arithmetic.
struct WindowCall {
    double scale;
    bool fullscreen;
    bool operator==(const WindowCall& other) const { return scale == other.scale && fullscreen == other.fullscreen; }
};

// Drives the screen one tick at a time against a settings folder of its own. The screen shares the
// fixture's settings and context, so a test can check a change twice: in the live settings and,
// through saved(), in the file.
class OptionsScreenTest : public ::testing::Test {
protected:
    std::string folder;
    std::unique_ptr<ScopedEnvironment> configHome;
    Settings settings;
    View view;
    std::vector<WindowCall> windowCalls;
    bool windowWorks = true;
    // Stands in for the window. Each request is recorded before it is granted or refused, so
    // refused ones appear in windowCalls too. The context is declared after the settings and view
    // it refers to, and before the screen, which is therefore destroyed first.
    AppContext context{settings, view, [this](double scale, bool fullscreen, std::string* note) {
                           windowCalls.push_back({scale, fullscreen});
                           if (!windowWorks) {
                               *note = "the display has no such mode";
                           }
                           return windowWorks;
                       }};
    std::unique_ptr<OptionsScreen> screen;
    // step() calls next() after each tick and keeps its kind here, so tests read this and do not
    // ask the screen a second time.
    Next::Kind lastNext = Next::Kind::Stay;

    void SetUp() override {
        // A writable array, not a pointer to a literal: mkdtemp puts the name it chose in place of
        // the Xs.
        char pattern[] = "/tmp/kickabout-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Set before the screen is opened, so that nothing the test does can reach the user's own
        // settings.
        configHome = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", folder.c_str());
        open();
    }
    void TearDown() override {
        configHome.reset();
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // A new screen starts with the cursor at the top. Tests also call this after changing the
    // context or settings the screen should start from.
    void open() { screen = std::make_unique<OptionsScreen>(context); }

    std::string path() const { return folder + "/kickabout/settings.cfg"; }
    bool written() const {
        // The word struct is needed, because the function stat hides the type of the same name.
        struct stat info {};
        return stat(path().c_str(), &info) == 0;
    }
    Settings saved() const {
        std::string warning;
        // Read from disk again, so it shows what the next start of the game would get. The check
        // below is an EXPECT because gtest's ASSERT cannot be used in a function that returns a
        // value.
        const Settings back = readSettings(path(), &warning);
        EXPECT_EQ(warning, "");
        return back;
    }

    TickEvents step(const Devices& devices) {
        const TickEvents events = screen->step(devices);
        lastNext = screen->next().kind;
        return events;
    }
    // The key is down for this tick alone: the next call starts from fresh Devices, which counts
    // as letting go, so the same key can be pressed twice in a row.
    TickEvents press(int code) {
        Devices devices;
        devices.held[code] = true;
        devices.pressed[code] = 1;
        return step(devices);
    }
    void pressButton(int button) {
        Devices devices;
        devices.buttonHeld[button] = devices.buttonPressed[button] = true;
        step(devices);
    }
    void down(int rows) {
        for (int k = 0; k < rows; ++k) {
            press(KEY_DOWN);
        }
    }
};

}  // namespace

// A key pressed joins the action's keys, up to four; one of its keys pressed leaves them, but never the
// last. The file had the port mapping off and no volume; a one-off volume from the command line stays out of it.
TEST_F(OptionsScreenTest, APressedKeyIsAddedToTheActionOrTakenAwayInEffectAndInTheFile) {
    // An output stream does not create missing folders, so this one is made first.
    std::system(("mkdir -p '" + folder + "/kickabout'").c_str());
    std::ofstream(path()) << "[online]\nport_mapping = off\n";
    settings.volume = 9;
    // The actions' numbers serve as row numbers, since the table starts with them in the same
    // order.
    down(ActionShoot);
    press(KEY_ENTER);
    press(KEY_Q);
    KeyBindings expected = defaultKeyBindings();
    // The new key goes to the end of the list; the order matters to the comparison.
    expected.red[ActionShoot] = {KEY_ALT, KEY_ALTGR, KEY_X, KEY_Q};
    EXPECT_TRUE(settings.keys == expected) << keyNames(settings.keys.red[ActionShoot]);
    press(KEY_ENTER);
    // A fifth key is refused but the row goes on waiting, so X, one of the four, is taken away
    // below without another Enter.
    press(KEY_V);
    EXPECT_EQ(screen->notice(), "red shoot has 4 keys: press one of them to take it away");
    press(KEY_X);
    expected.red[ActionShoot] = {KEY_ALT, KEY_ALTGR, KEY_Q};
    EXPECT_TRUE(settings.keys == expected) << keyNames(settings.keys.red[ActionShoot]);
    // From red's column to blue's, on the same row.
    press(KEY_RIGHT);
    press(KEY_ENTER);
    press(KEY_X);  // red's shoot no more, so free
    expected.blue[ActionShoot] = {KEY_G, KEY_X};
    EXPECT_TRUE(settings.keys == expected);
    press(KEY_UP);
    press(KEY_ENTER);
    // F is the one key blue's pass has, so pressing it cannot take it away.
    press(KEY_F);
    EXPECT_EQ(screen->notice(), "blue pass keeps at least one key: add another before taking F away");
    press(KEY_ESC);
    EXPECT_EQ(screen->notice(), "");
    EXPECT_EQ(lastNext, Next::Kind::Stay);
    const Settings file = saved();
    EXPECT_TRUE(file.keys == expected);
    EXPECT_FALSE(file.portMapping) << "the rest of the file kept";
    EXPECT_EQ(file.volume, kFullVolume) << "the command line's volume written";
    EXPECT_EQ(settings.volume, 9);
    releaseInputs();
    // Allegro's own table of held keys, set by hand. From here the path is the game's: devices
    // read, then turned into a tick's input with the keys from the file, not the live ones.
    key[KEY_Q] = 1;
    const TickInput input = tickInputFrom(readDevices(FrameView(), Devices()), file.keys, Camera());
    // The table is global, so Q would otherwise stay held for the tests that follow.
    releaseInputs();
    EXPECT_TRUE(input.red.shoot) << "Q shoots for red at the next start";
    EXPECT_FALSE(input.blue.shoot);
}

TEST_F(OptionsScreenTest, AKeyThatIsTheGamesOrBoundElsewhereIsRefusedWithWhyAndNothingWritten) {
    // Three kinds of refusal: a key the game keeps for itself, a key of the other side, and a key
    // of another action of the same side. Up and Enter also show that a waiting row takes them as
    // candidates and not as moves or choices.
    const struct {
        int action;
        bool blue;
        int code;
        const char* why;
    } cases[] = {
        {ActionShoot, false, KEY_P, "P is the game's pause key"},
        {ActionShoot, false, KEY_W, "W is blue's up"},
        {ActionPass, true, KEY_UP, "Up is red's up"},
        {ActionSwitch, false, KEY_Z, "Z is red's pass"},
        {ActionUp, false, KEY_ENTER, "Enter is the game's choose key"},
        {ActionLeft, true, KEY_M, "M is the game's mute key"},
        {ActionRight, true, KEY_F11, "F11 is the game's full screen key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts the cursor at the top again. The settings carry over from case to case, so a
        // binding wrongly made in one would show in those after it.
        open();
        down(c.action);
        press(c.blue ? KEY_RIGHT : KEY_LEFT);
        press(KEY_ENTER);
        press(c.code);
        EXPECT_EQ(screen->notice(), c.why);
        EXPECT_TRUE(settings.keys == defaultKeyBindings());
        EXPECT_FALSE(written());
        // The refusal left the row waiting, so the first Escape ends the wait and clears the
        // notice, and the second leaves the screen.
        press(KEY_ESC);
        EXPECT_EQ(lastNext, Next::Kind::Stay) << "Escape cancels the binding, not the screen";
        EXPECT_EQ(screen->notice(), "");
        press(KEY_ESC);
        EXPECT_EQ(lastNext, Next::Kind::Back) << "the second Escape leaves";
    }
    EXPECT_TRUE(settings.keys == defaultKeyBindings());
    EXPECT_FALSE(written());
}

TEST_F(OptionsScreenTest, APressedButtonBindsBluesJoystickAction) {
    down(kJoystickShootRow);
    press(KEY_ENTER);
    pressButton(0);
    EXPECT_EQ(screen->notice(), "button 0 is blue's pass");
    EXPECT_FALSE(written());
    // Button 0 was refused and the row still waits, so 9 is taken without another Enter.
    pressButton(9);
    EXPECT_EQ(screen->notice(), "");
    press(KEY_DOWN);
    press(KEY_ENTER);
    press(KEY_ESC);
    // No row is waiting after Escape, so this button must bind nothing.
    pressButton(4);
    EXPECT_EQ(lastNext, Next::Kind::Stay);
    // In the order pass, shoot, switch: 9 is the shoot button just bound.
    const JoystickButtons expected = {0, 9, 2};
    EXPECT_EQ(settings.keys.buttons, expected) << "Escape cancelled the switch button's wait";
    EXPECT_EQ(saved().keys.buttons, expected);
    // The back button is a button like any other while one is awaited.
    press(KEY_ENTER);
    pressButton(1);
    EXPECT_EQ(lastNext, Next::Kind::Stay);
    const JoystickButtons switched = {0, 9, 1};
    EXPECT_EQ(saved().keys.buttons, switched);
}

// Left and Right change the window at once, as they change the sound; Enter sets the size on show again.
TEST_F(OptionsScreenTest, TheWindowChangesAtOnceOrStaysAsItWasWithTheNote) {
    down(kWindowRow);
    press(KEY_RIGHT);
    EXPECT_EQ(settings.scale, 2.0);
    EXPECT_EQ(saved().scale, 2.0);
    // Of these five, the first three go to x3, x4 and the full screen; the last two are at the end
    // of the row and ask for nothing.
    for (int k = 0; k < 5; ++k) {
        press(KEY_RIGHT);
    }
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_TRUE(saved().fullscreen);
    press(KEY_ENTER);
    windowWorks = false;
    press(KEY_LEFT);
    // Four requests from the six Rights, the full screen again from Enter, and the refused x4
    // window from Left.
    const std::vector<WindowCall> calls = {{2.0, false}, {3.0, false}, {4.0, false}, {4.0, true}, {4.0, true},
                                           {4.0, false}};
    EXPECT_EQ(windowCalls, calls);
    EXPECT_EQ(screen->notice(), "the display has no such mode");
    // The window's size is kept while the full screen is on, so one step Left knows which size to
    // ask for.
    EXPECT_EQ(settings.scale, 4.0);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_TRUE(saved().fullscreen);
    windowWorks = true;
    press(KEY_LEFT);
    EXPECT_FALSE(settings.fullscreen) << "the cursor stayed on the full screen, so Left asks for x4 again";
    EXPECT_EQ(windowCalls.back(), (WindowCall{4.0, false}));
}

// On a screen that takes a window twice the frame's size at most, the row offers x1, x2 and the full
// screen, and a window set larger elsewhere shows as x2.
TEST_F(OptionsScreenTest, OnlyTheWindowSizesThatFitTheScreenAreOffered) {
    // Set before the screen is opened again. The 3.0 below is more than this limit, so the row
    // starts at x2.
    context.windowScales = 2;
    settings.scale = 3.0;
    open();
    down(kWindowRow);
    // Full screen, then nothing at the right end; x2, x1, then nothing twice at the left end. Six
    // presses thus make three requests.
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    press(KEY_LEFT);
    press(KEY_LEFT);
    press(KEY_LEFT);
    press(KEY_LEFT);
    // An ASSERT, since the lines below index the calls.
    ASSERT_EQ(windowCalls.size(), 3u);
    EXPECT_TRUE(windowCalls[0].fullscreen) << "from x2, Right is the full screen";
    EXPECT_EQ(windowCalls[1], (WindowCall{2.0, false}));
    EXPECT_EQ(windowCalls[2], (WindowCall{1.0, false}));
    EXPECT_EQ(saved().scale, 1.0);
}

TEST_F(OptionsScreenTest, SoundSwitchesAndTheVolumeStepsAtOnce) {
    down(kSoundRow);
    press(KEY_ENTER);
    EXPECT_FALSE(settings.sound);
    EXPECT_FALSE(saved().sound);
    // Right turns the sound on as Enter turned it off. The kick comes back in the tick's events,
    // which is why press() returns them.
    EXPECT_TRUE(press(KEY_RIGHT).started(SoundKick)) << "turned on: a sound to hear it by";
    EXPECT_TRUE(saved().sound);
    press(KEY_DOWN);
    // Steps lead to the next multiple of 15 in the direction pressed, whatever the start: 80 goes
    // down to 75 or up to 90, and 250 up to 255, which is 17 times 15. At 0 and 255 the value
    // stops.
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {80, KEY_LEFT, 75}, {80, KEY_RIGHT, 90}, {75, KEY_LEFT, 60}, {15, KEY_LEFT, 0},
        {0, KEY_LEFT, 0},   {250, KEY_RIGHT, 255}, {255, KEY_RIGHT, 255}, {255, KEY_LEFT, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        settings.volume = c.from;
        // With the file gone, written() tells whether this press saved, not an earlier one. A
        // press at the end of the range must neither write nor sound.
        std::remove(path().c_str());
        const TickEvents events = press(c.key);
        EXPECT_EQ(settings.volume, c.to);
        EXPECT_EQ(events.started(SoundKick), c.from != c.to);
        EXPECT_EQ(written(), c.from != c.to);
        if (c.from != c.to) {
            EXPECT_EQ(saved().volume, c.to);
        }
    }
}

// With no sound device the sound row says so beside the setting; the rest of the table is drawn as before.
TEST_F(OptionsScreenTest, TheSoundRowSaysWhenThereIsNoSoundDevice) {
    BITMAP* const withDevice = create_bitmap_ex(16, 800, 600);
    BITMAP* const without = create_bitmap_ex(16, 800, 600);
    screen->draw(withDevice);
    // Changed while the screen is open: the next draw has to show it without a new screen.
    context.soundDevice = false;
    screen->draw(without);
    // Start crossed over, top below bottom, so two equal frames leave bottom at -1 and are caught
    // by the check after the loop.
    int top = 600;
    int bottom = -1;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (getpixel(withDevice, x, y) != getpixel(without, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "the frames are the same";
    // The rows are 20 pixels apart, 8 high: what changed lies within the sound row's line.
    EXPECT_LT(bottom - top, 10) << top << " to " << bottom;
    down(kSoundRow);
    press(KEY_ENTER);
    EXPECT_FALSE(saved().sound) << "the setting still changes, for a machine with sound";
    destroy_bitmap(withDevice);
    destroy_bitmap(without);
}

// Enter and Right go round today's with instant replays, today's without and classic, Left back; each
// change in effect and in the file at once, classic keeping whether today's replays goals.
TEST_F(OptionsScreenTest, ThePresentationGoesRoundItsThreeChoicesAtOnce) {
    down(kPresentationRow);
    // The classic flag and the replays flag together make three choices. Going forward into
    // classic, replays stay off, and leaving it turns them on; going back from today's with
    // replays, classic keeps them on, and the next Left gives today's without.
    const struct {
        int key;
        bool classic;
        bool replays;
    } steps[] = {{KEY_ENTER, false, false}, {KEY_RIGHT, true, false}, {KEY_ENTER, false, true},
                 {KEY_LEFT, true, true}, {KEY_LEFT, false, false}, {KEY_LEFT, false, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press(s.key);
        EXPECT_EQ(settings.classic, s.classic);
        EXPECT_EQ(settings.instantReplays, s.replays);
        // Reads the file only once there is one; the check after the loop makes sure that these
        // comparisons were not all skipped.
        if (written()) {
            EXPECT_EQ(saved().classic, s.classic);
            EXPECT_EQ(saved().instantReplays, s.replays);
        }
    }
    EXPECT_TRUE(written());
}

// Left and Right step through the lengths and the levels, stopping at the ends; each step is saved at once.
TEST_F(OptionsScreenTest, MatchLengthAndTheComputersLevelStepAndAreSaved) {
    down(kLengthRow);
    // The first Right reaches 15, the longest, and the second stays there; the last Left likewise
    // stays at 3. The file is checked after these too and must still hold the same length.
    const struct {
        int key;
        int minutes;
    } lengths[] = {{KEY_RIGHT, 15}, {KEY_RIGHT, 15}, {KEY_LEFT, 9}, {KEY_LEFT, 5}, {KEY_LEFT, 3}, {KEY_LEFT, 3}};
    for (const auto& c : lengths) {
        press(c.key);
        EXPECT_EQ(settings.matchTicks, ticksOfMinutes(c.minutes));
        EXPECT_EQ(saved().matchTicks, ticksOfMinutes(c.minutes));
    }
    press(KEY_DOWN);
    press(KEY_RIGHT);
    EXPECT_EQ(saved().difficulty, Level::Hard);
    // Already at Hard, so this changes nothing, and the two Lefts go through Normal to Easy.
    press(KEY_RIGHT);
    press(KEY_LEFT);
    press(KEY_LEFT);
    EXPECT_EQ(settings.difficulty, Level::Easy);
    EXPECT_EQ(saved().difficulty, Level::Easy);
    EXPECT_EQ(saved().matchTicks, ticksOfMinutes(3)) << "one change leaves the other";
    EXPECT_EQ(matchSettingsOf(settings).redLevel, Level::Easy);
    // The teams: red from the first team on, blue stopping at the last.
    down(1);
    // Red starts on team 0, so Left has nowhere to go and the two Rights after it give 2.
    press(KEY_LEFT);
    EXPECT_EQ(settings.redTeam, 0) << "no team before the first";
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    EXPECT_EQ(saved().redTeam, 2);
    press(KEY_DOWN);
    // More presses than there are teams, so the end is reached from whichever team blue starts on.
    for (int k = 0; k < kTeamCount + 2; ++k) {
        press(KEY_RIGHT);
    }
    EXPECT_EQ(saved().blueTeam, kTeamCount - 1);
    EXPECT_EQ(saved().redTeam, 2);
}

TEST_F(OptionsScreenTest, DefaultsAskOnceAndLeaveTheRestOfTheFile) {
    // Moves the values the defaults put back away from them first, so a value left unreset would
    // show. The port mapping is changed as well, for the opposite reason: it must survive.
    settings.keys.red[ActionShoot] = {KEY_Q};
    settings.keys.buttons = {5, 6, 7};
    settings.scale = 3.0;
    settings.volume = 30;
    settings.sound = false;
    settings.portMapping = false;
    settings.classic = true;
    settings.instantReplays = false;
    settings.matchTicks = ticksOfMinutes(3);
    settings.difficulty = Level::Hard;
    settings.redTeam = 4;
    settings.blueTeam = 5;
    const Settings changed = settings;
    open();
    down(kDefaultsRow);
    // The first Enter only asks; Escape answers no, with the live keys and the file untouched.
    press(KEY_ENTER);
    press(KEY_ESC);
    EXPECT_EQ(lastNext, Next::Kind::Stay) << "no: back to the table";
    EXPECT_TRUE(settings.keys == changed.keys);
    EXPECT_FALSE(written());
    // The window refuses this time, so the scale must stay at 3.0 while everything else checked
    // here goes back and is saved.
    windowWorks = false;
    press(KEY_ENTER);
    press(KEY_ENTER);
    const Settings defaults;
    EXPECT_TRUE(settings.keys == defaults.keys);
    EXPECT_EQ(settings.volume, defaults.volume);
    EXPECT_TRUE(settings.sound);
    EXPECT_FALSE(settings.classic);
    EXPECT_TRUE(settings.instantReplays);
    EXPECT_EQ(settings.matchTicks, kMatchTicks);
    EXPECT_EQ(settings.difficulty, Level::Normal);
    EXPECT_EQ(settings.redTeam, kDesignedRedTeam);
    EXPECT_EQ(settings.blueTeam, kDesignedBlueTeam);
    EXPECT_EQ(settings.scale, 3.0) << "the window could not change";
    // Searched for, not compared whole, as the notice may say more than the window's reason.
    EXPECT_NE(screen->notice().find("the display has no such mode"), std::string::npos);
    EXPECT_TRUE(saved().keys == defaults.keys);
    windowWorks = true;
    press(KEY_ENTER);
    press(KEY_ENTER);
    // One request for each confirmed reset, the refused and the granted one. The question answered
    // with Escape made none.
    const std::vector<WindowCall> calls = {{1.0, false}, {1.0, false}};
    EXPECT_EQ(windowCalls, calls);
    EXPECT_EQ(settings.scale, 1.0);
    EXPECT_FALSE(settings.portMapping) << "online settings are not the options screen's";
    // The file was built up by the screen's own saves, so the port mapping turned off in the live
    // settings must not have leaked into it.
    const Settings file = saved();
    EXPECT_EQ(file.scale, 1.0);
    EXPECT_EQ(file.volume, defaults.volume);
    EXPECT_EQ(file.matchTicks, kMatchTicks);
    EXPECT_EQ(file.redTeam, kDesignedRedTeam);
    EXPECT_TRUE(file.portMapping) << "the file never had it off";
}

// The settings folder is a file: the change holds, one line says it was not saved, and it fits the frame.
TEST_F(OptionsScreenTest, AFileThatCannotBeWrittenIsSaidInOneLineAndTheChangeHolds) {
    // 120 characters in one folder name make the path, and with it the notice, too long for one
    // line of the frame unless it is shortened or set smaller.
    const std::string deep = folder + "/" + std::string(120, 'd');
    std::system(("mkdir -p '" + deep + "' && touch '" + deep + "/kickabout'").c_str());
    // Takes over from the fixture's setting until the end of this test's body.
    ScopedEnvironment unwritable("XDG_CONFIG_HOME", deep.c_str());
    down(kVolumeRow);
    press(KEY_LEFT);
    // One step down from full, 255 to 240: the change stays although the save fails.
    EXPECT_EQ(settings.volume, kFullVolume - 15);
    EXPECT_EQ(lastNext, Next::Kind::Stay);
    const std::string notice = screen->notice();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // notice begins with these words.
    EXPECT_EQ(notice.rfind("Not saved", 0), 0u) << notice;
    EXPECT_NE(notice.find(deep), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), std::string::npos);

    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    screen->draw(frame);
    const int warning = warningColour(frame);
    // Starts crossed over, so a frame without the warning colour leaves rightmost at -1 and fails
    // the first check below.
    int leftmost = frame->w;
    int rightmost = -1;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            if (getpixel(frame, x, y) == warning) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    destroy_bitmap(frame);
    EXPECT_GE(rightmost, 0) << "the line is drawn";
    // Eight pixels must stay free on both sides; text running off the frame would colour pixels in
    // those margins.
    EXPECT_GE(leftmost, 8);
    EXPECT_LE(rightmost, 800 - 8) << "the line is cut by the frame's edge";
}

// The pads' rows: Right on a pad's row gives it the next side in turn (blue, red, the keys, and round
// again), and a pad that played that side takes its old one; the dead zone moves in steps and is saved.
TEST_F(OptionsScreenTest, PadsSwapSidesOrGoBackToTheKeysAndTheDeadZoneIsSaved) {
    Pads pads;
    std::string note;
    ASSERT_TRUE(pads.start("", &note)) << note;
    // Both pads are plugged in after the start, so the read() below has to notice them before the
    // list holds two. The first gets blue and the second red.
    VirtualPad first(kXboxPad);
    VirtualPad second(kPlayStationPad);
    pads.read();
    context.pads = &pads;
    // Looks the list up anew at each call, so it shows the sides as they are after the latest
    // press.
    const auto sides = [&pads] { return std::vector<PadSide>{pads.list()[0].side, pads.list()[1].side}; };
    ASSERT_EQ(sides(), (std::vector<PadSide>{PadSide::Blue, PadSide::Red}));
    down(kFirstPadRow);
    press(KEY_RIGHT);
    EXPECT_EQ(sides(), (std::vector<PadSide>{PadSide::Red, PadSide::Blue})) << "swapped";
    press(KEY_RIGHT);
    EXPECT_EQ(sides(), (std::vector<PadSide>{PadSide::None, PadSide::Blue})) << "the first back to the keys";
    press(KEY_DOWN);
    // Blue is the first in the turn, so Left from it goes to the keys. The two Rights further down
    // then pass blue and end on red, which is free because the first pad is on the keys.
    press(KEY_LEFT);
    EXPECT_EQ(sides(), (std::vector<PadSide>{PadSide::None, PadSide::None})) << "left of blue, the turn goes round";
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    EXPECT_EQ(sides(), (std::vector<PadSide>{PadSide::None, PadSide::Red}));
    press(KEY_DOWN);
    press(KEY_LEFT);
    press(KEY_LEFT);
    // Two presses make 10, so one step is 5.
    EXPECT_EQ(settings.deadZone, kDefaultDeadZone - 10);
    EXPECT_EQ(saved().deadZone, kDefaultDeadZone - 10);
    // The pads end with this function, but the context and the screen belong to the fixture and
    // live on until after it.
    context.pads = nullptr;
}

// Keys as the keyboard shows them, for the Options table and its refusals; the settings file keeps the
// constants' names.
TEST(KeyLabelTest, EachKeyAsTheKeyboardShowsIt) {
    // Code 0 is no key of the keyboard and shows the fallback, the word "key" with the number.
    const struct {
        int code;
        const char* label;
    } cases[] = {
        {KEY_LCONTROL, "Left Ctrl"}, {KEY_ALTGR, "AltGr"}, {KEY_RSHIFT, "Right Shift"}, {KEY_UP, "Up"},
        {KEY_5_PAD, "Pad 5"},        {KEY_W, "W"},         {KEY_F11, "F11"},            {KEY_SPACE, "Space"},
        {KEY_STOP, "."},             {KEY_PGDN, "Page Down"}, {KEY_BACKSPACE, "Backspace"}, {0, "key 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyLabel(c.code), c.label) << c.code;
    }
    // The same three keys in both forms: labels joined by commas for the reader, and constants'
    // names without their KEY_ prefix, joined by spaces, for the file.
    EXPECT_EQ(keyLabels(defaultKeyBindings().red[ActionPass]), "Left Ctrl, Right Ctrl, Z");
    EXPECT_EQ(keyNames(defaultKeyBindings().red[ActionPass]), "LCONTROL RCONTROL Z");
}
