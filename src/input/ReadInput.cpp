// ReadInput: the keys, joystick 0 and the mouse turned into a tick's input value.
#include "input/ReadInput.h"

#include <allegro.h>

#include <cstdint>

#include "input/GameKeys.h"
#include "input/Joystick.h"

static constexpr int kLeftButton = 1;
static constexpr int kRightButton = 2;

static bool anyHeld(const std::vector<int>& keys) {
    for (const int code : keys) {
        if (key[code] != 0) {
            return true;
        }
    }
    return false;
}

static SideInput keyboardSide(const SideKeys& keys) {
    SideInput side;
    for (int action = 0; action < kSideActionCount; ++action) {
        side.*kSideInputFields[action] = anyHeld(keys[action]);
    }
    return side;
}

static SideInput joystickSide() {
    const JOYSTICK_INFO& joystick = joy[kJoystick];
    const JOYSTICK_STICK_INFO& stick = joystick.stick[kDirectionStick];
    SideInput side;
    side.up = stick.axis[kAlongAxis].d1 != 0;
    side.down = stick.axis[kAlongAxis].d2 != 0;
    side.left = stick.axis[kAcrossAxis].d1 != 0;
    side.right = stick.axis[kAcrossAxis].d2 != 0;
    side.pass = joystick.button[kPassButton].b != 0;
    side.shoot = joystick.button[kShootButton].b != 0;
    side.switchPlayer = joystick.button[kSwitchButton].b != 0;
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

TickInput readTickInput() {
    return readTickInput(defaultKeyBindings(), FrameView(), Camera());
}

TickInput readTickInput(const KeyBindings& keys, const FrameView& view, const Camera& camera) {
    poll_joystick();
    TickInput input;
    input.escape = key[kQuitKey] != 0;
    input.menuUp = key[KEY_UP] != 0;
    input.menuDown = key[KEY_DOWN] != 0;
    input.menuEnter = key[kChooseKey] != 0;
    input.red = keyboardSide(keys.red);
    input.blue = eitherOf(joystickSide(), keyboardSide(keys.blue));
    const int buttons = mouse_b;
    input.mouseLeft = (buttons & kLeftButton) != 0;
    input.mouseRight = (buttons & kRightButton) != 0;
    if (input.mouseLeft || input.mouseRight) {
        Vector pixel;
        pixel.x = toFramePixel(mouse_x, view.x, view.width, kFrameWidth);
        pixel.y = toFramePixel(mouse_y, view.y, view.height, kFrameHeight);
        const Vector point = camera.screenToWorld(pixel);
        input.pointerX = point.x;
        input.pointerY = point.y;
    }
    return input;
}

ReplayKeys readReplayKeys() {
    ReplayKeys keys;
    keys.pause = key[KEY_SPACE] || key[kPauseKey];
    keys.back = key[KEY_LEFT] != 0;
    keys.forward = key[KEY_RIGHT] != 0;
    keys.faster = key[KEY_UP] != 0;
    keys.slower = key[KEY_DOWN] != 0;
    keys.kickoff = key[KEY_HOME] != 0;
    keys.clip = key[KEY_E] != 0;
    keys.quit = key[kQuitKey] != 0;
    return keys;
}

bool saveKeyHeld() {
    return key[kSaveKey] != 0;
}

AppKeys readAppKeys() {
    AppKeys keys;
    keys.pause = key[kPauseKey] != 0;
    keys.mute = key[kMuteKey] != 0;
    keys.fullscreen = key[kFullscreenKey] != 0;
    return keys;
}
