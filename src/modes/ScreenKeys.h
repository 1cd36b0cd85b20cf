// ScreenKeys: the keys and joystick buttons that move about every screen of the game, the menu's too.
#ifndef KICKABOUT_MODES_SCREENKEYS_H
#define KICKABOUT_MODES_SCREENKEYS_H

#include <allegro.h>

#include "input/Devices.h"
#include "input/GameKeys.h"

// Joystick 0's buttons that choose and go back.
constexpr int kChooseButton = 0;
constexpr int kBackButton = 1;

// Enter, the keypad's Enter or button 0 went down this tick.
inline bool choosePressed(const Devices& devices) {
    return devices.pressed[kChooseKey] || devices.pressed[KEY_ENTER_PAD] || devices.buttonPressed[kChooseButton];
}

// Escape or button 1 went down this tick.
inline bool backPressed(const Devices& devices) {
    return devices.pressed[kQuitKey] || devices.buttonPressed[kBackButton];
}

// A tick's presses that move about a screen.
struct MenuKeys {
    bool up = false;
    bool down = false;
    bool choose = false;
    bool back = false;
};

// Up and Down or the stick move once a press; choosing and going back as above.
inline MenuKeys menuKeys(const Devices& devices) {
    MenuKeys keys;
    keys.up = devices.pressed[KEY_UP] || devices.stickUpPressed;
    keys.down = devices.pressed[KEY_DOWN] || devices.stickDownPressed;
    keys.choose = choosePressed(devices);
    keys.back = backPressed(devices);
    return keys;
}

#endif
