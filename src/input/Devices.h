// Devices: one tick's reading of the keyboard, the mouse and joystick 0, with what went down since the reading before.
#ifndef KICKABOUT_INPUT_DEVICES_H
#define KICKABOUT_INPUT_DEVICES_H

#include <allegro.h>

#include <array>
#include <vector>

#include "input/KeyPresses.h"

// Joystick 0's buttons that the game reads.
constexpr int kJoystickButtons = 16;

struct Devices {
    std::array<bool, KEY_MAX> held{};     // by the library's key code
    // How many times each key went down since the reading before, each press once however long held
    // or however short: a key pressed and let go between two readings is pressed but not held.
    KeyPressCounts pressed{};
    std::vector<int> typed;               // the keyboard buffer's keys since then, as readkey() gives them
    bool mouseLeft = false;
    bool mouseRight = false;
    int mouseX = 0;  // the pointer in frame pixels (outside the frame too)
    int mouseY = 0;
    // Joystick 0: its direction stick as four directions, and its buttons.
    bool stickUp = false;
    bool stickDown = false;
    bool stickLeft = false;
    bool stickRight = false;
    bool stickUpPressed = false;
    bool stickDownPressed = false;
    bool stickLeftPressed = false;
    bool stickRightPressed = false;
    std::array<bool, kJoystickButtons> buttonHeld{};
    std::array<bool, kJoystickButtons> buttonPressed{};
};

#endif
