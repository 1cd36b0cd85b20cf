// Devices: one tick's reading of the keyboard, the mouse and the pads, with what went down since the reading before.
#ifndef KICKABOUT_INPUT_DEVICES_H
#define KICKABOUT_INPUT_DEVICES_H

#include <allegro.h>

#include <array>
#include <vector>

#include "input/KeyPresses.h"

// The buttons of a pad that the game reads.
constexpr int kJoystickButtons = 16;

// The side a pad plays, if any.
enum class PadSide { None, Red, Blue };

// Xbox-style pads label their face buttons A, B, X, Y; PlayStation ones Cross, Circle, Square,
// Triangle; a device with no mapping has only numbered buttons.
enum class PadFamily { Xbox, PlayStation, Nintendo, Unmapped };

// One pad as the tick found it: its direction (stick or D-pad) as four directions, and its buttons.
struct PadState {
    int id = 0;  // the pad's number for as long as it stays plugged in
    PadSide side = PadSide::None;
    PadFamily family = PadFamily::Unmapped;  // how its buttons are labelled
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    std::array<bool, kJoystickButtons> buttons{};
};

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
    bool mouseLeftPressed = false;  // the left button went down since the reading before
    bool mouseMoved = false;        // the pointer is not where it was at the reading before
    bool read = false;              // a reading of the devices, not the nothing before the first
    std::vector<PadState> pads;  // every pad plugged in, whichever side it plays
    // Any pad at all, for the screens: the directions and buttons held on one or more of them.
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
