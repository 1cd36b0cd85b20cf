// Reading the devices: each key, joystick direction and button lands in its own field of the tick's input.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <vector>

#include "SimHarness.h"
#include "input/KeyPresses.h"
#include "input/ReadInput.h"

namespace {

// Every field of the input that a key or button can set, by name.
struct Field {
    const char* name;
    bool TickInput::*top;
    bool SideInput::*side;
    bool blue;
};

bool read(const TickInput& input, const Field& f) {
    if (f.top != nullptr) {
        return input.*(f.top);
    }
    return (f.blue ? input.blue : input.red).*(f.side);
}

const Field kFields[] = {
    {"escape", &TickInput::escape, nullptr, false},
    {"menuUp", &TickInput::menuUp, nullptr, false},
    {"menuDown", &TickInput::menuDown, nullptr, false},
    {"menuEnter", &TickInput::menuEnter, nullptr, false},
    {"red up", nullptr, &SideInput::up, false},
    {"red down", nullptr, &SideInput::down, false},
    {"red left", nullptr, &SideInput::left, false},
    {"red right", nullptr, &SideInput::right, false},
    {"red pass", nullptr, &SideInput::pass, false},
    {"red shoot", nullptr, &SideInput::shoot, false},
    {"red switch", nullptr, &SideInput::switchPlayer, false},
    {"blue up", nullptr, &SideInput::up, true},
    {"blue down", nullptr, &SideInput::down, true},
    {"blue left", nullptr, &SideInput::left, true},
    {"blue right", nullptr, &SideInput::right, true},
    {"blue pass", nullptr, &SideInput::pass, true},
    {"blue shoot", nullptr, &SideInput::shoot, true},
    {"blue switch", nullptr, &SideInput::switchPlayer, true},
    {"mouse left", &TickInput::mouseLeft, nullptr, false},
    {"mouse right", &TickInput::mouseRight, nullptr, false},
};

void expectOnly(const TickInput& input, std::initializer_list<const char*> names) {
    for (const Field& f : kFields) {
        bool wanted = false;
        for (const char* name : names) {
            wanted = wanted || std::string(name) == f.name;
        }
        EXPECT_EQ(read(input, f), wanted) << f.name;
    }
}

// The tick's input as the game reads it from the devices now, with these pads.
TickInput inputNow(const KeyBindings& keys = defaultKeyBindings(), const FrameView& view = FrameView(),
                   const Camera& camera = Camera(), const std::vector<PadState>& pads = {}) {
    return tickInputFrom(readDevices(view, Devices(), pads), keys, camera);
}

TickInput inputWithPad(const PadState& pad, const KeyBindings& keys = defaultKeyBindings()) {
    return inputNow(keys, FrameView(), Camera(), {pad});
}

// The first pad plugged in, as the game finds it: it plays blue.
PadState bluePad() {
    PadState pad;
    pad.side = PadSide::Blue;
    return pad;
}

}  // namespace

TEST(ReadInputTest, EachKeySetsItsOwnFields) {
    const struct {
        int keyCode;
        std::initializer_list<const char*> fields;
    } cases[] = {
        {KEY_ESC, {"escape"}},
        {KEY_ENTER, {"menuEnter"}},
        {KEY_UP, {"menuUp", "red up"}},
        {KEY_DOWN, {"menuDown", "red down"}},
        {KEY_LEFT, {"red left"}},
        {KEY_RIGHT, {"red right"}},
        {KEY_LCONTROL, {"red pass"}},
        {KEY_RCONTROL, {"red pass"}},
        {KEY_Z, {"red pass"}},
        {KEY_ALT, {"red shoot"}},
        {KEY_ALTGR, {"red shoot"}},
        {KEY_X, {"red shoot"}},
        {KEY_TAB, {"red switch"}},
        {KEY_C, {"red switch"}},
        {KEY_RSHIFT, {"red switch"}},
        {KEY_W, {"blue up"}},
        {KEY_S, {"blue down"}},
        {KEY_A, {"blue left"}},
        {KEY_D, {"blue right"}},
        {KEY_F, {"blue pass"}},
        {KEY_G, {"blue shoot"}},
        {KEY_H, {"blue switch"}},
        {KEY_Q, {}},
        {KEY_P, {}},
        {KEY_M, {}},
        {KEY_F11, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        releaseInputs();
        key[c.keyCode] = 1;
        expectOnly(inputNow(), c.fields);
    }
    releaseInputs();
}

TEST(ReadInputTest, TheFirstPadSteersBlue) {
    const struct {
        bool PadState::*direction;
        int button;
        const char* name;
    } cases[] = {
        {&PadState::up, -1, "blue up"},   {&PadState::down, -1, "blue down"}, {&PadState::left, -1, "blue left"},
        {&PadState::right, -1, "blue right"}, {nullptr, 0, "blue pass"},  {nullptr, 1, "blue shoot"},
        {nullptr, 2, "blue switch"},
    };
    releaseInputs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PadState pad = bluePad();
        if (c.direction != nullptr) {
            pad.*c.direction = true;
        } else {
            pad.buttons[c.button] = true;
        }
        expectOnly(inputWithPad(pad), {c.name});
    }
}

// The pointer only counts while a button is held, so that an idle mouse gives equal inputs.
TEST(ReadInputTest, ThePointerIsReadOnlyWhileAButtonIsHeld) {
    const struct {
        int buttons;
        bool left, right;
        double x, y;  // the pitch point under pixel (310, 420), the camera on the halfway line
    } cases[] = {{0, false, false, 0, 0}, {1, true, false, -90, 120}, {2, false, true, -90, 120}, {3, true, true, -90, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        releaseInputs();
        mouse_x = 310;
        mouse_y = 420;
        mouse_b = c.buttons;
        const TickInput input = inputNow();
        EXPECT_EQ(input.mouseLeft, c.left);
        EXPECT_EQ(input.mouseRight, c.right);
        EXPECT_EQ(input.pointerX, c.x);
        EXPECT_EQ(input.pointerY, c.y);
    }
    releaseInputs();
}

// For the menus and screens: a click is the reading where the left button went down, a move one where
// the pointer is elsewhere than at the reading before; where it rests as the window opens is no move.
TEST(ReadInputTest, ClicksAndMovesAreSeenOnTheReadingTheyHappen) {
    releaseInputs();
    mouse_x = 300;
    mouse_y = 200;
    const Devices first = readDevices(FrameView(), Devices());
    EXPECT_FALSE(first.mouseMoved);
    EXPECT_FALSE(first.mouseLeftPressed);
    mouse_b = 1;
    const Devices down = readDevices(FrameView(), first);
    EXPECT_TRUE(down.mouseLeftPressed);
    EXPECT_FALSE(down.mouseMoved);
    mouse_x = 301;
    const Devices held = readDevices(FrameView(), down);
    EXPECT_FALSE(held.mouseLeftPressed) << "held on is no click";
    EXPECT_TRUE(held.mouseMoved);
    releaseInputs();
}

// Two people on one keyboard: red's and blue's keys held together each reach only their own side.
TEST(ReadInputTest, SixKeysHeldAtOnceSteerBothSides) {
    releaseInputs();
    for (const int code : {KEY_LEFT, KEY_UP, KEY_Z, KEY_W, KEY_D, KEY_G}) {
        key[code] = 1;
    }
    expectOnly(inputNow(), {"menuUp", "red up", "red left", "red pass", "blue up", "blue right", "blue shoot"});
    releaseInputs();
}

// Blue's keys give exactly the input blue's pad gives, so they steer blue as it does.
TEST(ReadInputTest, BluesKeysAskWhatThePadAsks) {
    releaseInputs();
    PadState pad = bluePad();
    pad.left = true;
    pad.buttons[1] = true;
    const TickInput byPad = inputWithPad(pad);
    key[KEY_A] = 1;
    key[KEY_G] = 1;
    EXPECT_EQ(inputNow(), byPad);
    EXPECT_EQ(inputWithPad(pad), byPad) << "both at once ask once";
    releaseInputs();
}

TEST(ReadInputTest, BindingsFromTheSettingsReplaceTheDefaults) {
    KeyBindings keys = defaultKeyBindings();
    keys.red[ActionPass] = {KEY_SPACE};
    keys.blue[ActionUp] = {KEY_I};
    releaseInputs();
    key[KEY_Z] = 1;
    key[KEY_W] = 1;
    expectOnly(inputNow(keys, FrameView()), {});
    releaseInputs();
    key[KEY_SPACE] = 1;
    key[KEY_I] = 1;
    expectOnly(inputNow(keys, FrameView()), {"red pass", "blue up"});
    releaseInputs();
    keys.buttons = {9, 0, 15};
    PadState pad = bluePad();
    pad.buttons[1] = pad.buttons[2] = true;
    expectOnly(inputWithPad(pad, keys), {});  // the default shoot and switch buttons
    pad.buttons[0] = pad.buttons[15] = true;
    expectOnly(inputWithPad(pad, keys), {"blue shoot", "blue switch"});
    releaseInputs();
}

// The pointer over an enlarged or bordered frame lands on the frame pixel shown under it, and that on
// the pitch point the camera shows there: with the camera at x = 200, frame pixel (x, y) is (x - 200, y - 300).
TEST(ReadInputTest, ThePointerMapsBackToFramePixelsAndThroughTheCameraToThePitch) {
    Camera camera;
    camera.position.x = 200.0;
    const struct {
        FrameView view;
        int windowX, windowY, frameX, frameY;
    } cases[] = {
        {{0, 0, 1600, 1200}, 0, 0, 0, 0},
        {{0, 0, 1600, 1200}, 1599, 1199, 799, 599},
        {{0, 0, 1600, 1200}, 621, 841, 310, 420},
        {{0, 0, 1200, 900}, 600, 450, 400, 300},
        {{240, 0, 1440, 1080}, 240, 0, 0, 0},
        {{240, 0, 1440, 1080}, 960, 540, 400, 300},
        {{240, 0, 1440, 1080}, 0, 540, -134, 300},  // on the black border: beyond the frame's edge
        {{0, 32, 1280, 960}, 1279, 31, 799, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowX) + "," + std::to_string(c.windowY));
        releaseInputs();
        mouse_x = c.windowX;
        mouse_y = c.windowY;
        mouse_b = 1;
        const TickInput input = inputNow(defaultKeyBindings(), c.view, camera);
        EXPECT_EQ(input.pointerX, c.frameX - 200.0);
        EXPECT_EQ(input.pointerY, c.frameY - 300.0);
    }
    releaseInputs();
}

// A key, a pad's direction or button counts as pressed on the first reading that finds it held on
// any pad, and only then.
TEST(ReadInputTest, APressIsTheFirstReadingThatFindsItHeld) {
    releaseInputs();
    const Devices first = readDevices(FrameView(), Devices(), {bluePad(), PadState()});
    key[KEY_Q] = 1;
    PadState upOnly = bluePad();
    upOnly.up = true;
    PadState shootOnly;
    shootOnly.buttons[1] = true;
    const Devices down = readDevices(FrameView(), first, {upOnly, shootOnly});
    const Devices stillDown = readDevices(FrameView(), down, {upOnly, shootOnly});
    releaseInputs();
    const Devices up = readDevices(FrameView(), stillDown, {bluePad(), PadState()});

    EXPECT_TRUE(down.pressed[KEY_Q] && down.stickUpPressed && down.buttonPressed[1]);
    EXPECT_TRUE(stillDown.held[KEY_Q] && stillDown.stickUp && stillDown.buttonHeld[1]);
    EXPECT_FALSE(stillDown.pressed[KEY_Q] || stillDown.stickUpPressed || stillDown.buttonPressed[1]);
    EXPECT_FALSE(up.held[KEY_Q] || up.pressed[KEY_Q] || up.stickUp || up.buttonHeld[1]);
    const TickInput heldInput = tickInputFrom(stillDown, defaultKeyBindings(), Camera());
    EXPECT_TRUE(heldInput.blue.up && !heldInput.blue.shoot) << "a pad held on is still steering; one with no side is not";
}

// With the keyboard's events counted, every press between two readings counts, however short and
// however soon after the last release; the match's controls still read the keys held at the reading.
TEST(ReadInputTest, TheKeyboardsEventsCountEveryPressBetweenTwoReadings) {
    constexpr int kRelease = 0x80;
    releaseInputs();
    startCountingKeyPresses();
    const struct {
        const char* what;
        std::vector<int> events;
        bool heldAtReading;
        int presses;
    } cases[] = {
        {"a press and its release inside one tick", {KEY_DOWN, KEY_DOWN | kRelease}, false, 1},
        {"three taps inside one tick", {KEY_DOWN, KEY_DOWN | kRelease, KEY_DOWN, KEY_DOWN | kRelease, KEY_DOWN,
                                        KEY_DOWN | kRelease}, false, 3},
        {"the keyboard repeating a held key", {KEY_DOWN, KEY_DOWN, KEY_DOWN}, true, 1},
        {"a release alone", {KEY_DOWN | kRelease}, false, 0},
        {"a code beyond the keys", {KEY_MAX, 0}, false, 0},
    };
    Devices before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int event : c.events) {
            noteKeyEvent(event);
        }
        key[KEY_DOWN] = c.heldAtReading ? 1 : 0;
        const Devices now = readDevices(FrameView(), before);
        EXPECT_EQ(now.pressed[KEY_DOWN], c.presses);
        EXPECT_EQ(std::count_if(now.pressed.begin(), now.pressed.end(), [](int n) { return n > 0; }), c.presses > 0);
        const TickInput input = tickInputFrom(now, defaultKeyBindings(), Camera());
        EXPECT_EQ(input.red.down, c.heldAtReading) << "the match reads what is held at the tick";
        EXPECT_EQ(readDevices(FrameView(), now).pressed[KEY_DOWN], 0) << "each press is taken once";
        noteKeyEvent(KEY_DOWN | kRelease);
        key[KEY_DOWN] = 0;
        before = now;
    }
    // Escape pressed and let go inside one tick still leaves.
    noteKeyEvent(KEY_ESC);
    noteKeyEvent(KEY_ESC | kRelease);
    EXPECT_TRUE(tickInputFrom(readDevices(FrameView(), before), defaultKeyBindings(), Camera()).escape);
    stopCountingKeyPresses();
    releaseInputs();
}
