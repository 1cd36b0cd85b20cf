// KeyBindings: which keyboard keys steer each side's human player, their names, and the keys kept for the game itself.
#ifndef KICKABOUT_INPUT_KEYBINDINGS_H
#define KICKABOUT_INPUT_KEYBINDINGS_H

#include <array>
#include <string>
#include <vector>

#include "match/TickInput.h"

// What a side's human can ask of his player, in the order of kSideInputFields.
enum SideAction { ActionUp, ActionDown, ActionLeft, ActionRight, ActionPass, ActionShoot, ActionSwitch };
inline constexpr int kSideActionCount = kSideInputCount;
// An action answers at most this many keys.
inline constexpr int kKeysPerAction = 4;

// The scancodes (Allegro's KEY_ numbers) that each action answers; any one of them held asks for it.
using SideKeys = std::array<std::vector<int>, kSideActionCount>;

struct KeyBindings {
    SideKeys red;
    SideKeys blue;

    bool operator==(const KeyBindings& other) const { return red == other.red && blue == other.blue; }
    bool operator!=(const KeyBindings& other) const { return !(*this == other); }
};

// Red: the arrows, Ctrl or Z, Alt, AltGr or X, Tab, C or Right Shift.
// Blue (besides joystick 0): W A S D, F, G, H.
const KeyBindings& defaultKeyBindings();

// "up", "down", "left", "right", "pass", "shoot", "switch".
const char* sideActionName(int action);

// The key's name as Allegro's KEY_ constant without its prefix ("UP", "LCONTROL", "W"), or
// nullptr for a scancode without one.
const char* keyName(int scancode);
// The scancode of a key name (any case), or 0 for a name that is no key.
int keyCode(const std::string& name);

// Keys the game keeps for itself, whatever the bindings: kReservedKeys in input/GameKeys.h.
bool reservedKey(int scancode);

// A side's keys as the settings write them: one action's key names separated by spaces.
std::string keyNames(const std::vector<int>& keys);

// Why the bindings cannot be used ("Z is bound to both red pass and blue shoot"), or "" when they can.
std::string bindingsProblem(const KeyBindings& bindings);

#endif
