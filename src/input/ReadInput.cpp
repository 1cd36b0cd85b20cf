// ReadInput: the keys, joystick 0 and the mouse turned into a tick's input value.
#include "input/ReadInput.h"

#include <allegro.h>

#include <cstdint>

#include "input/GameKeys.h"
#include "input/Joystick.h"

static constexpr int kLeftButton = 1;
static constexpr int kRightButton = 2;
// The most keys one reading takes from the keyboard buffer; the rest wait for the next tick.
static constexpr int kTypedPerTick = 32;

static SideInput keyboardSide(const SideKeys& keys, const Devices& devices) {
    SideInput side;
    for (int action = 0; action < kSideActionCount; ++action) {
        for (const int code : keys[action]) {
            side.*kSideInputFields[action] = side.*kSideInputFields[action] || devices.held[code];
        }
    }
    return side;
}

static SideInput joystickSide(const Devices& devices, const JoystickButtons& buttons) {
    SideInput side;
    side.up = devices.stickUp;
    side.down = devices.stickDown;
    side.left = devices.stickLeft;
    side.right = devices.stickRight;
    for (int index = 0; index < kButtonActionCount; ++index) {
        side.*kSideInputFields[kFirstButtonAction + index] = devices.buttonHeld[buttons[index]];
    }
    return side;
}

SideInput eitherOf(const SideInput& a, const SideInput& b) {
    SideInput side;
    for (bool SideInput::*const field : kSideInputFields) {
        side.*field = a.*field || b.*field;
    }
    return side;
}

// A window pixel along one axis to the frame pixel shown there (rounded down, also outside the frame).
static int toFramePixel(int windowPixel, int origin, int shown, int frame) {
    const std::int64_t scaled = (static_cast<std::int64_t>(windowPixel) - origin) * frame;
    const std::int64_t pixel = scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown);
    return static_cast<int>(pixel);
}

Devices readDevices(const FrameView& view, const Devices& before) {
    poll_joystick();
    Devices now;
    for (int code = 0; code < KEY_MAX; ++code) {
        now.held[code] = key[code] != 0;
    }
    // The keyboard's events give every press; without them (no keyboard driver) a press is a key held
    // now and not before.
    if (countingKeyPresses()) {
        now.pressed = takeKeyPresses();
    } else {
        for (int code = 0; code < KEY_MAX; ++code) {
            now.pressed[code] = now.held[code] && !before.held[code] ? 1 : 0;
        }
    }
    // Without a keyboard driver the buffer cannot be read; with one, a tick takes what a person can type.
    for (int n = 0; keyboard_driver != nullptr && n < kTypedPerTick && keypressed(); ++n) {
        now.typed.push_back(readkey());
    }
    const int buttons = mouse_b;
    now.mouseLeft = (buttons & kLeftButton) != 0;
    now.mouseRight = (buttons & kRightButton) != 0;
    now.mouseX = toFramePixel(mouse_x, view.x, view.width, kFrameWidth);
    now.mouseY = toFramePixel(mouse_y, view.y, view.height, kFrameHeight);
    const JOYSTICK_INFO& joystick = joy[kJoystick];
    const JOYSTICK_STICK_INFO& stick = joystick.stick[kDirectionStick];
    now.stickUp = stick.axis[kAlongAxis].d1 != 0;
    now.stickDown = stick.axis[kAlongAxis].d2 != 0;
    now.stickLeft = stick.axis[kAcrossAxis].d1 != 0;
    now.stickRight = stick.axis[kAcrossAxis].d2 != 0;
    for (int b = 0; b < kJoystickButtons && b < MAX_JOYSTICK_BUTTONS; ++b) {
        now.buttonHeld[b] = joystick.button[b].b != 0;
    }
    now.stickUpPressed = now.stickUp && !before.stickUp;
    now.stickDownPressed = now.stickDown && !before.stickDown;
    now.stickLeftPressed = now.stickLeft && !before.stickLeft;
    now.stickRightPressed = now.stickRight && !before.stickRight;
    for (int b = 0; b < kJoystickButtons; ++b) {
        now.buttonPressed[b] = now.buttonHeld[b] && !before.buttonHeld[b];
    }
    return now;
}

TickInput tickInputFrom(const Devices& devices, const KeyBindings& keys, const Camera& camera) {
    TickInput input;
    // Escape leaves however short its press; the rest is read as held at the tick, as the match always read it.
    input.escape = devices.held[kQuitKey] || devices.pressed[kQuitKey] > 0;
    input.menuUp = devices.held[kMenuUpKey];
    input.menuDown = devices.held[kMenuDownKey];
    input.menuEnter = devices.held[kChooseKey];
    input.red = keyboardSide(keys.red, devices);
    input.blue = eitherOf(joystickSide(devices, keys.buttons), keyboardSide(keys.blue, devices));
    input.mouseLeft = devices.mouseLeft;
    input.mouseRight = devices.mouseRight;
    if (input.mouseLeft || input.mouseRight) {
        Vector pixel;
        pixel.x = devices.mouseX;
        pixel.y = devices.mouseY;
        const Vector point = camera.screenToWorld(pixel);
        input.pointerX = point.x;
        input.pointerY = point.y;
    }
    return input;
}
