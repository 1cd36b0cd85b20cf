// KeyBindings: which keyboard keys steer each side's human player, the pads' buttons, the keys' names, and the keys kept for the game itself.
#ifndef KICKABOUT_INPUT_KEYBINDINGS_H
#define KICKABOUT_INPUT_KEYBINDINGS_H

#include <array>
#include <string>
#include <vector>

#include "input/Devices.h"
#include "match/TickInput.h"

// What a side's human can ask of his player, in the order of kSideInputFields.
enum SideAction { ActionUp, ActionDown, ActionLeft, ActionRight, ActionPass, ActionShoot, ActionSwitch };
inline constexpr int kSideActionCount = kSideInputCount;
// An action answers at most this many keys.
inline constexpr int kKeysPerAction = 4;

// The scancodes (Allegro's KEY_ numbers) that each action answers; any one of them held asks for it.
using SideKeys = std::array<std::vector<int>, kSideActionCount>;

// A pad's buttons answer the last three actions of the side it plays: button action i is SideAction
// kFirstButtonAction + i.
inline constexpr int kFirstButtonAction = ActionPass;
inline constexpr int kButtonActionCount = kSideActionCount - kFirstButtonAction;
// The button number (0 to kJoystickButtons - 1) that each button action answers.
using JoystickButtons = std::array<int, kButtonActionCount>;

struct KeyBindings {
    SideKeys red;
    SideKeys blue;
    JoystickButtons buttons;

    bool operator==(const KeyBindings& other) const {
        return red == other.red && blue == other.blue && buttons == other.buttons;
    }
    bool operator!=(const KeyBindings& other) const { return !(*this == other); }
};

// Red: the arrows, Ctrl or Z, Alt, AltGr or X, Tab, C or Right Shift.
// Blue: W A S D, F, G, H. Every pad: buttons 0 (pass: A, Cross), 1 (shoot: B, Circle), 2 (switch: X, Square).
const KeyBindings& defaultKeyBindings();

// "up", "down", "left", "right", "pass", "shoot", "switch".
const char* sideActionName(int action);

// The key's name as Allegro's KEY_ constant without its prefix ("UP", "LCONTROL", "W"), or
// nullptr for a scancode without one.
const char* keyName(int scancode);
// The scancode of a key name (any case), or 0 for a name that is no key.
int keyCode(const std::string& name);

// A side's keys as the settings write them: one action's key names separated by spaces.
std::string keyNames(const std::vector<int>& keys);

// The key as a player reads it on the keyboard: "Left Ctrl", "AltGr", "Up", "Pad 5", "W"; the name of
// its constant for a key with no other.
std::string keyLabel(int scancode);
// An action's keys as a player reads them, separated by commas: "Left Ctrl, Right Ctrl, Z".
std::string keyLabels(const std::vector<int>& keys);

// Why `scancode` cannot be one of the keys of `blue`'s `action`: it has no name, it is one the game
// keeps for itself (kReservedKeys in input/GameKeys.h: "P is the game's pause key"), or another
// action's ("W is red's up"); "" when it can.
std::string keyRefusal(const KeyBindings& bindings, bool blue, int action, int scancode);
// Why a pad's `button` cannot answer button action `index`: "button 1 is blue's shoot"; "" when it can.
std::string buttonRefusal(const KeyBindings& bindings, int index, int button);

// Why the bindings cannot be used ("red pass: W is blue's up"), or "" when they can: every key and
// button passes the refusals above.
std::string bindingsProblem(const KeyBindings& bindings);

#endif
