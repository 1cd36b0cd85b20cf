// ScreenKeys: the keys and joystick buttons that move about every screen of the game, the menu's too.
#ifndef KICKABOUT_MODES_SCREENKEYS_H
#define KICKABOUT_MODES_SCREENKEYS_H

#include <allegro.h>

#include <string>
#include <vector>

#include "input/Devices.h"
#include "input/GameKeys.h"
#include "pads/PadNames.h"

// Any pad's buttons that choose and go back: A and B (Cross and Circle) on a mapped pad.
constexpr int kChooseButton = 0;
constexpr int kBackButton = 1;

// Enter, the keypad's Enter or button 0 went down this tick.
inline bool choosePressed(const Devices& devices) {
    return devices.pressed[kChooseKey] > 0 || devices.pressed[kChoosePadKey] > 0 || devices.buttonPressed[kChooseButton];
}

// Escape or button 1 went down this tick.
inline bool backPressed(const Devices& devices) {
    return devices.pressed[kQuitKey] > 0 || devices.buttonPressed[kBackButton];
}

// A tick's presses that move about a screen: the presses of Up and of Down, the stick's among them.
struct MenuKeys {
    int up = 0;
    int down = 0;
    bool choose = false;
    bool back = false;

    // Rows down the screen that the presses move, up being negative.
    int rows() const { return down - up; }
};

// The row of a list under the pointer: rows `step` pixels apart from `top`, `count` of them, between
// `left` and `right`; -1 off the list.
inline int rowUnderPointer(const Devices& devices, int top, int step, int count, int left, int right) {
    if (devices.mouseX < left || devices.mouseX > right || devices.mouseY < top) {
        return -1;
    }
    const int row = (devices.mouseY - top) / step;
    return row < count ? row : -1;
}

// What the mouse asks of a list this tick: the row it moved onto (hovering highlights it) and the row
// clicked (a click chooses it); -1 for neither.
struct PointerRows {
    int hovered = -1;
    int clicked = -1;
};

inline PointerRows pointerRows(const Devices& devices, int top, int step, int count, int left, int right) {
    PointerRows rows;
    const int under = rowUnderPointer(devices, top, step, count, left, right);
    rows.hovered = devices.mouseMoved || devices.mouseLeftPressed ? under : -1;
    rows.clicked = devices.mouseLeftPressed ? under : -1;
    return rows;
}

// Up and Down or the stick move a row each press; choosing and going back as above.
inline MenuKeys menuKeys(const Devices& devices) {
    MenuKeys keys;
    keys.up = devices.pressed[kMenuUpKey] + (devices.stickUpPressed ? 1 : 0);
    keys.down = devices.pressed[kMenuDownKey] + (devices.stickDownPressed ? 1 : 0);
    keys.choose = choosePressed(devices);
    keys.back = backPressed(devices);
    return keys;
}

// The hints' words for choosing and going back: the keys, and the pads' buttons by the names on the
// pads plugged in ("Enter or Cross", "Esc or B / Circle"); the keys alone with no pad.
struct ChooseAndBack {
    std::string choose = "Enter";
    std::string back = "Esc";
};

inline ChooseAndBack chooseAndBack(const std::vector<PadFamily>& pads) {
    ChooseAndBack words;
    if (!pads.empty()) {
        words.choose += " or " + buttonNames(pads, kChooseButton);
        words.back += " or " + buttonNames(pads, kBackButton);
    }
    return words;
}

inline ChooseAndBack chooseAndBack(const Devices& devices) {
    std::vector<PadFamily> families;
    for (const PadState& pad : devices.pads) {
        families.push_back(pad.family);
    }
    return chooseAndBack(families);
}

#endif
