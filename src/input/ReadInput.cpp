// ReadInput: the keys, joystick 0 and the mouse turned into a tick's input value.
#include "input/ReadInput.h"

#include <allegro.h>

#include "input/Joystick.h"

static constexpr int kLeftButton = 1;
static constexpr int kRightButton = 2;

static SideInput keyboardSide() {
    SideInput side;
    side.up = key[KEY_UP] != 0;
    side.down = key[KEY_DOWN] != 0;
    side.left = key[KEY_LEFT] != 0;
    side.right = key[KEY_RIGHT] != 0;
    side.pass = key[KEY_LCONTROL] || key[KEY_RCONTROL] || key[KEY_Z];
    side.shoot = key[KEY_ALT] || key[KEY_ALTGR] || key[KEY_X];
    side.switchPlayer = key[KEY_TAB] || key[KEY_C];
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

TickInput readTickInput() {
    poll_joystick();
    TickInput input;
    input.escape = key[KEY_ESC] != 0;
    input.menuUp = key[KEY_UP] != 0;
    input.menuDown = key[KEY_DOWN] != 0;
    input.menuEnter = key[KEY_ENTER] != 0;
    input.red = keyboardSide();
    input.blue = joystickSide();
    const int buttons = mouse_b;
    input.mouseLeft = (buttons & kLeftButton) != 0;
    input.mouseRight = (buttons & kRightButton) != 0;
    if (input.mouseLeft || input.mouseRight) {
        input.mouseX = mouse_x;
        input.mouseY = mouse_y;
    }
    return input;
}

ReplayKeys readReplayKeys() {
    ReplayKeys keys;
    keys.pause = key[KEY_SPACE] || key[KEY_P];
    keys.back = key[KEY_LEFT] != 0;
    keys.forward = key[KEY_RIGHT] != 0;
    keys.faster = key[KEY_UP] != 0;
    keys.slower = key[KEY_DOWN] != 0;
    keys.kickoff = key[KEY_HOME] != 0;
    keys.quit = key[KEY_ESC] != 0;
    return keys;
}

bool saveKeyHeld() {
    return key[KEY_S] != 0;
}
