// Pads through SDL's virtual joysticks: plugged in and pulled out at any tick, buttons by name, a pad for each side.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "Script.h"
#include "Trace.h"
#include "common/VirtualPad.h"
#include "input/ReadInput.h"
#include "modes/ScreenKeys.h"
#include "pads/Pads.h"

namespace {

class PadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string note;
        ASSERT_TRUE(pads.start("", &note)) << note;
        pads.read();
        pads.takeNotices();
    }

    // The tick's input with the pads as they are now, the keys all up.
    TickInput tick() {
        before = readDevices(FrameView(), before, pads.read());
        return tickInputFrom(before, defaultKeyBindings(), Camera());
    }

    Pads pads;
    Devices before;
};

SideInput asking(bool SideInput::*field) {
    SideInput side;
    side.*field = true;
    return side;
}

}  // namespace

// Plugged in mid-match, a pad steers blue from the next tick on and the frame says so; pulled out,
// it leaves blue to its keys with a word; plugged back, it plays blue again.
TEST_F(PadsTest, APadPluggedInAnyTimeSteersFromTheNextTick) {
    EXPECT_EQ(tick().blue, SideInput());
    auto pad = std::make_unique<VirtualPad>(kXboxPad);
    ASSERT_TRUE(pad->plugged());
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(tick().blue, asking(&SideInput::pass));
    EXPECT_EQ(pads.takeNotices(), std::vector<std::string>{"Pad connected: Test Gamepad - plays blue"});

    pad.reset();
    EXPECT_EQ(tick().blue, SideInput());
    EXPECT_TRUE(pads.list().empty());
    EXPECT_EQ(pads.takeNotices(),
              std::vector<std::string>{"Pad disconnected: Test Gamepad - blue plays on its keys"});

    VirtualPad back(kXboxPad);
    EXPECT_EQ(tick().blue, SideInput());
    ASSERT_EQ(pads.list().size(), 1u);
    EXPECT_EQ(pads.list()[0].side, PadSide::Blue);
}

// In a match with blue's human, a pad plugged in at a tick of play steers him at that very tick, and
// pulled out leaves him standing, steered by blue's keys (none held).
TEST_F(PadsTest, APadPluggedInMidMatchSteersBluesPlayer) {
    const auto game = std::make_unique<Game>();
    startMatch(*game, 2);
    for (int t = 0; t < 300; ++t) {
        game->update(tick());
    }
    const auto run = [this, &game] {
        game->update(tick());
        return game->players[game->joystickPlayer].moveX;
    };
    EXPECT_EQ(run(), 0.0f);
    auto pad = std::make_unique<VirtualPad>(kPlayStationPad);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_LT(run(), 0.0f) << "running left";
    pad.reset();
    EXPECT_EQ(run(), 0.0f);
}

// Two pads pulled out come back to the sides they played, whichever comes first; a pad never seen
// before takes the first free side, blue before red.
TEST_F(PadsTest, PadsPluggedBackTakeTheirSidesAgain) {
    auto blue = std::make_unique<VirtualPad>(kXboxPad);
    auto red = std::make_unique<VirtualPad>(kPlayStationPad);
    tick();
    blue.reset();
    red.reset();
    tick();
    VirtualPad redAgain(kPlayStationPad);
    tick();
    VirtualPad stranger(kPlainStick);
    tick();
    ASSERT_EQ(pads.list().size(), 2u);
    EXPECT_EQ(pads.list()[0].side, PadSide::Red);
    EXPECT_EQ(pads.list()[1].side, PadSide::Blue);
}

// The designed buttons 0, 1 and 2 are A, B and X on an Xbox-style pad and Cross, Circle and Square
// on a PlayStation one: each reaches its action, and the stick and the D-pad both run.
TEST_F(PadsTest, ButtonsByTheirNamesReachTheirActions) {
    const struct {
        const PadModel* model;
        int button;
        const char* label;
        bool SideInput::*action;
    } cases[] = {
        {&kXboxPad, SDL_CONTROLLER_BUTTON_A, "A", &SideInput::pass},
        {&kXboxPad, SDL_CONTROLLER_BUTTON_B, "B", &SideInput::shoot},
        {&kXboxPad, SDL_CONTROLLER_BUTTON_X, "X", &SideInput::switchPlayer},
        {&kPlayStationPad, SDL_CONTROLLER_BUTTON_A, "Cross", &SideInput::pass},
        {&kPlayStationPad, SDL_CONTROLLER_BUTTON_B, "Circle", &SideInput::shoot},
        {&kPlayStationPad, SDL_CONTROLLER_BUTTON_X, "Square", &SideInput::switchPlayer},
        {&kPlayStationPad, SDL_CONTROLLER_BUTTON_Y, "Triangle", nullptr},
        {&kXboxPad, SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", &SideInput::up},
        {&kPlayStationPad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", &SideInput::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        VirtualPad pad(*c.model);
        pad.button(c.button, true);
        const SideInput blue = tick().blue;
        ASSERT_EQ(pads.list().size(), 1u);
        EXPECT_EQ(buttonName(pads.list()[0].family, c.button), c.label);
        EXPECT_EQ(before.pads.at(0).family, pads.list()[0].family) << "the screens' hints read it from the devices";
        EXPECT_EQ(blue, c.action != nullptr ? asking(c.action) : SideInput());
        pad.pull();
        tick();
    }
}

// The stick runs once it goes beyond the dead zone, in each direction.
TEST_F(PadsTest, TheStickRunsBeyondTheDeadZone) {
    VirtualPad pad(kXboxPad);
    const struct {
        int axis, value, deadZone;
        bool SideInput::*direction;
    } cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, 50, &SideInput::left},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 50, &SideInput::right},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, 50, &SideInput::up},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, 50, &SideInput::down},
        {SDL_CONTROLLER_AXIS_LEFTX, -13000, 50, nullptr},  // 40% of the way
        {SDL_CONTROLLER_AXIS_LEFTX, -13000, 30, &SideInput::left},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, 30, nullptr},  // the other stick
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.axis) + " " + std::to_string(c.value) + " " + std::to_string(c.deadZone));
        pads.setDeadZone(c.deadZone);
        pad.axis(c.axis, c.value);
        EXPECT_EQ(tick().blue, c.direction != nullptr ? asking(c.direction) : SideInput());
        pad.axis(c.axis, 0);
    }
}

// The first pad plays blue, a second red; swapped, each steers the other side; one given back to the
// keys steers nothing, and the other keeps its side.
TEST_F(PadsTest, TwoPadsSteerBothSides) {
    VirtualPad first(kXboxPad);
    VirtualPad second(kPlayStationPad);
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    TickInput input = tick();
    EXPECT_EQ(input.blue, asking(&SideInput::pass));
    EXPECT_EQ(input.red, asking(&SideInput::shoot));
    EXPECT_EQ(padList(pads.list()), "Test Gamepad  Xbox-style  plays blue\n"
                                    "Test DualShock 4  PlayStation  plays red\n");

    pads.setSide(first.id(), PadSide::Red);
    input = tick();
    EXPECT_EQ(input.red, asking(&SideInput::pass));
    EXPECT_EQ(input.blue, asking(&SideInput::shoot));

    pads.setSide(second.id(), PadSide::None);
    input = tick();
    EXPECT_EQ(input.red, asking(&SideInput::pass));
    EXPECT_EQ(input.blue, SideInput());
}

// A device with no mapping plays with its raw buttons 0, 1 and 2 and its first stick, and is named as
// unmapped.
TEST_F(PadsTest, ADeviceWithNoMappingPlaysWithItsRawButtonsAndFirstStick) {
    VirtualPad stick(kPlainStick);
    const struct {
        int button;
        bool SideInput::*action;
    } cases[] = {{0, &SideInput::pass}, {1, &SideInput::shoot}, {2, &SideInput::switchPlayer}, {3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        stick.button(c.button, true);
        EXPECT_EQ(tick().blue, c.action != nullptr ? asking(c.action) : SideInput());
        stick.button(c.button, false);
    }
    stick.axis(1, -32768);
    EXPECT_EQ(tick().blue, asking(&SideInput::up));
    ASSERT_EQ(pads.list().size(), 1u);
    EXPECT_EQ(buttonName(pads.list()[0].family, 0), "button 0");
    EXPECT_EQ(padList(pads.list()), "Test plain stick  unmapped  plays blue\n");
    EXPECT_EQ(pads.takeNotices(),
              std::vector<std::string>{"Pad connected: Test plain stick (unmapped) - plays blue"});
}

// A mapping the player names in a mappings file makes a device with none a pad with named buttons: here
// its raw button 5 becomes A, which passes. A file that cannot be read (missing, a folder, far too
// large) is named and the pads play on: these come first, as SDL keeps a mapping once read.
TEST(PadMappingsTest, ThePlayersMappingsFileMapsADevice) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    VirtualPad stick(kPlainStick);
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_JoystickFromInstanceID(stick.id())), guid, sizeof guid);
    const std::string path = testing::TempDir() + "pad-mappings.txt";
    std::ofstream(path) << "# the player's own\n" << guid << ",Mapped stick,a:b5,b:b1,x:b2,leftx:a0,lefty:a1,platform:Linux,\n";
    const std::string huge = testing::TempDir() + "pad-mappings-huge.txt";
    std::ofstream(huge).seekp(5 << 20) << "\n";  // a hole and one line: a file of 5 MB
    const struct {
        std::string path;
        const char* note;  // "" for none
    } cases[] = {
        {path + ".missing", "not read: No such file or directory"},
        {testing::TempDir(), "not read: not a file"},
        {huge, "not read: larger than 4 MB"},
        {path, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const bool readable = std::string(c.note).empty();
        Pads pads;
        std::string note;
        ASSERT_TRUE(pads.start(c.path, &note));
        EXPECT_EQ(note, readable ? "" : "pad mappings " + c.path + " " + c.note);
        stick.button(5, true);
        Devices devices = readDevices(FrameView(), Devices(), pads.read());
        ASSERT_EQ(pads.list().size(), 1u);
        EXPECT_EQ(pads.list()[0].family == PadFamily::Unmapped, !readable);
        EXPECT_EQ(tickInputFrom(devices, defaultKeyBindings(), Camera()).blue.pass, readable);
    }
    std::remove(path.c_str());
    std::remove(huge.c_str());
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// While the window lacks the focus a pad asks nothing, also on the screens' any-pad fields.
TEST_F(PadsTest, PadsCountOnlyWhileTheWindowHasTheFocus) {
    VirtualPad pad(kXboxPad);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pads.setFocus(false);
    const TickInput away = tick();
    EXPECT_EQ(away.blue, SideInput());
    EXPECT_FALSE(before.buttonHeld[0] || before.stickLeft);
    pads.setFocus(true);
    EXPECT_EQ(tick().blue, eitherOf(asking(&SideInput::pass), asking(&SideInput::left)));
    EXPECT_TRUE(before.buttonPressed[0] && before.stickLeftPressed) << "coming back, a button held counts as a press";
}

// The designed joystick script played on a virtual pad, tick by tick through the real pads, gives the
// very inputs and the very match that the script gives as it stands.
TEST_F(PadsTest, TheJoystickScriptOnAVirtualPadPlaysTheSameMatch) {
    std::ifstream file("tests/e2e/scripts/joystick-defence.txt");
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript(file, &script, &error)) << error;
    VirtualPad pad(kXboxPad);
    const auto scripted = std::make_unique<Game>();
    const auto padded = std::make_unique<Game>();
    startMatch(*scripted, 2);
    startMatch(*padded, 2);
    constexpr int kTicks = 18060;
    int differing = 0;
    for (int t = 1; t <= kTicks && differing == 0; ++t) {
        const InputSet held = script.heldAt(t);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, held[InputJoyLeft] ? -32768 : held[InputJoyRight] ? 32767 : 0);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, held[InputJoyUp] ? -32768 : held[InputJoyDown] ? 32767 : 0);
        pad.button(SDL_CONTROLLER_BUTTON_A, held[InputJoyPass]);
        pad.button(SDL_CONTROLLER_BUTTON_B, held[InputJoyShoot]);
        pad.button(SDL_CONTROLLER_BUTTON_X, held[InputJoySwitch]);
        const TickInput wanted = tickInputOf(held);
        TickInput fromPad = tick();
        fromPad.red = wanted.red;  // the script's keyboard part, which no pad plays
        scripted->update(wanted);
        padded->update(fromPad);
        if (fromPad != wanted || traceLine(*padded, t) != traceLine(*scripted, t)) {
            ADD_FAILURE() << "tick " << t << " differs";
            ++differing;
        }
    }
    EXPECT_EQ(traceLine(*padded, kTicks), traceLine(*scripted, kTicks));
}

// The screens' hints name the pads' choose and back buttons as the pads plugged in label them, each
// label once; with no pad, the keys alone.
TEST(PadHintsTest, TheHintsNameThePadsButtonsAsThePadsPluggedInLabelThem) {
    const struct {
        std::vector<PadFamily> pads;
        const char* choose;
        const char* back;
    } cases[] = {
        {{}, "Enter", "Esc"},
        {{PadFamily::Xbox}, "Enter or A", "Esc or B"},
        {{PadFamily::PlayStation}, "Enter or Cross", "Esc or Circle"},
        {{PadFamily::Xbox, PadFamily::PlayStation, PadFamily::Xbox}, "Enter or A / Cross", "Esc or B / Circle"},
        {{PadFamily::Unmapped}, "Enter or button 0", "Esc or button 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choose);
        Devices devices;
        for (const PadFamily family : c.pads) {
            PadState pad;
            pad.family = family;
            devices.pads.push_back(pad);
        }
        const ChooseAndBack words = chooseAndBack(devices);
        EXPECT_EQ(words.choose, c.choose);
        EXPECT_EQ(words.back, c.back);
    }
}
