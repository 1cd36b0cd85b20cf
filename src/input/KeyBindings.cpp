// KeyBindings: the default keys, the table of key names, and the checks that every key has one meaning.
#include "input/KeyBindings.h"

#include <allegro.h>

#include <strings.h>

#include <cctype>

#include "input/GameKeys.h"
#include "input/Joystick.h"

namespace {

// Supplies the default bindings, translates scancodes to names and labels and back, and decides
// whether a set of bindings can be used. kKeyNames underlies the rest: keyName and keyCode search
// it, and keyRefusal turns down a key that is not in it. bindingsProblem passes each bound key to
// keyRefusal and each pad button to buttonRefusal, and returns the first message it gets. In these
// checks an empty string means there is no objection.
struct NamedKey {
    const char* name;
    int scancode;
};

// The # and ## operators take the argument as written, without expanding it first, so
// KICKABOUT_KEY(5_PAD) becomes {"5_PAD", KEY_5_PAD} and a name cannot drift from its constant.
#define KICKABOUT_KEY(n) {#n, KEY_##n}
const NamedKey kKeyNames[] = {
    KICKABOUT_KEY(A), KICKABOUT_KEY(B), KICKABOUT_KEY(C), KICKABOUT_KEY(D), KICKABOUT_KEY(E), KICKABOUT_KEY(F),
    KICKABOUT_KEY(G), KICKABOUT_KEY(H), KICKABOUT_KEY(I), KICKABOUT_KEY(J), KICKABOUT_KEY(K), KICKABOUT_KEY(L),
    KICKABOUT_KEY(M), KICKABOUT_KEY(N), KICKABOUT_KEY(O), KICKABOUT_KEY(P), KICKABOUT_KEY(Q), KICKABOUT_KEY(R),
    KICKABOUT_KEY(S), KICKABOUT_KEY(T), KICKABOUT_KEY(U), KICKABOUT_KEY(V), KICKABOUT_KEY(W), KICKABOUT_KEY(X),
    KICKABOUT_KEY(Y), KICKABOUT_KEY(Z), KICKABOUT_KEY(0), KICKABOUT_KEY(1), KICKABOUT_KEY(2), KICKABOUT_KEY(3),
    KICKABOUT_KEY(4), KICKABOUT_KEY(5), KICKABOUT_KEY(6), KICKABOUT_KEY(7), KICKABOUT_KEY(8), KICKABOUT_KEY(9),
    KICKABOUT_KEY(0_PAD), KICKABOUT_KEY(1_PAD), KICKABOUT_KEY(2_PAD), KICKABOUT_KEY(3_PAD), KICKABOUT_KEY(4_PAD),
    KICKABOUT_KEY(5_PAD), KICKABOUT_KEY(6_PAD), KICKABOUT_KEY(7_PAD), KICKABOUT_KEY(8_PAD), KICKABOUT_KEY(9_PAD),
    KICKABOUT_KEY(F1), KICKABOUT_KEY(F2), KICKABOUT_KEY(F3), KICKABOUT_KEY(F4), KICKABOUT_KEY(F5),
    KICKABOUT_KEY(F6), KICKABOUT_KEY(F7), KICKABOUT_KEY(F8), KICKABOUT_KEY(F9), KICKABOUT_KEY(F10),
    KICKABOUT_KEY(F11), KICKABOUT_KEY(F12), KICKABOUT_KEY(ESC), KICKABOUT_KEY(TILDE), KICKABOUT_KEY(MINUS),
    KICKABOUT_KEY(EQUALS), KICKABOUT_KEY(BACKSPACE), KICKABOUT_KEY(TAB), KICKABOUT_KEY(OPENBRACE),
    KICKABOUT_KEY(CLOSEBRACE), KICKABOUT_KEY(ENTER), KICKABOUT_KEY(COLON), KICKABOUT_KEY(QUOTE),
    KICKABOUT_KEY(BACKSLASH), KICKABOUT_KEY(BACKSLASH2), KICKABOUT_KEY(COMMA), KICKABOUT_KEY(STOP),
    KICKABOUT_KEY(SLASH), KICKABOUT_KEY(SPACE), KICKABOUT_KEY(INSERT), KICKABOUT_KEY(DEL), KICKABOUT_KEY(HOME),
    KICKABOUT_KEY(END), KICKABOUT_KEY(PGUP), KICKABOUT_KEY(PGDN), KICKABOUT_KEY(LEFT), KICKABOUT_KEY(RIGHT),
    KICKABOUT_KEY(UP), KICKABOUT_KEY(DOWN), KICKABOUT_KEY(SLASH_PAD), KICKABOUT_KEY(ASTERISK),
    KICKABOUT_KEY(MINUS_PAD), KICKABOUT_KEY(PLUS_PAD), KICKABOUT_KEY(DEL_PAD), KICKABOUT_KEY(ENTER_PAD),
    KICKABOUT_KEY(PRTSCR), KICKABOUT_KEY(PAUSE), KICKABOUT_KEY(LSHIFT), KICKABOUT_KEY(RSHIFT),
    KICKABOUT_KEY(LCONTROL), KICKABOUT_KEY(RCONTROL), KICKABOUT_KEY(ALT), KICKABOUT_KEY(ALTGR),
    KICKABOUT_KEY(LWIN), KICKABOUT_KEY(RWIN), KICKABOUT_KEY(MENU), KICKABOUT_KEY(SCRLOCK),
    KICKABOUT_KEY(NUMLOCK), KICKABOUT_KEY(CAPSLOCK),
};
#undef KICKABOUT_KEY

// Indexed by SideAction, so the order here must follow that enum. The words also go into the
// refusal messages.
const char* const kActionNames[kSideActionCount] = {"up", "down", "left", "right", "pass", "shoot", "switch"};

KeyBindings makeDefaults() {
    KeyBindings bindings;
    // One inner list per action, in SideAction order. A key may stand under only one action across
    // both sides, or bindingsProblem would refuse the defaults themselves.
    bindings.red = {{{KEY_UP},
                     {KEY_DOWN},
                     {KEY_LEFT},
                     {KEY_RIGHT},
                     {KEY_LCONTROL, KEY_RCONTROL, KEY_Z},
                     {KEY_ALT, KEY_ALTGR, KEY_X},
                     {KEY_TAB, KEY_C, KEY_RSHIFT}}};
    bindings.blue = {{{KEY_W}, {KEY_S}, {KEY_A}, {KEY_D}, {KEY_F}, {KEY_G}, {KEY_H}}};
    // Position is the button action: pass, shoot, switch.
    bindings.buttons = {kPassButton, kShootButton, kSwitchButton};
    return bindings;
}

std::string bindingName(bool blue, int action) {
    return std::string(blue ? "blue " : "red ") + kActionNames[action];
}

std::string possessive(bool blue, int action) {
    return std::string(blue ? "blue's " : "red's ") + kActionNames[action];
}

// The side and action that have the key among their keys, other than `blue`'s `action`; false for none.
bool otherOwner(const KeyBindings& bindings, bool blue, int action, int scancode, bool* ownerBlue, int* ownerAction) {
    // Red is searched before blue, and the first owner found is the one reported.
    for (const bool side : {false, true}) {
        const SideKeys& keys = side ? bindings.blue : bindings.red;
        for (int other = 0; other < kSideActionCount; ++other) {
            // The action's own slot is skipped because bindingsProblem checks keys that are
            // already in place; without this, each of them would clash with itself.
            if (side == blue && other == action) {
                continue;
            }
            for (const int code : keys[other]) {
                if (code == scancode) {
                    *ownerBlue = side;
                    *ownerAction = other;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

const KeyBindings& defaultKeyBindings() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const KeyBindings defaults = makeDefaults();
    return defaults;
}

// Does no range check: action must be 0 to kSideActionCount - 1.
const char* sideActionName(int action) {
    return kActionNames[action];
}

const char* keyName(int scancode) {
    for (const NamedKey& key : kKeyNames) {
        if (key.scancode == scancode) {
            return key.name;
        }
    }
    return nullptr;
}

int keyCode(const std::string& name) {
    for (const NamedKey& key : kKeyNames) {
        if (strcasecmp(key.name, name.c_str()) == 0) {
            return key.scancode;
        }
    }
    // Zero can stand for "no such key" because Allegro's key codes start at 1.
    return 0;
}

// The game's own key with this scancode, or nullptr.
static const GameKey* gameKey(int scancode) {
    for (const GameKey& reserved : kReservedKeys) {
        if (scancode == reserved.scancode) {
            return &reserved;
        }
    }
    return nullptr;
}

std::string keyNames(const std::vector<int>& keys) {
    std::string names;
    for (const int code : keys) {
        const char* const name = keyName(code);
        // A code without a name still takes its place in the list, as "?". Key names contain no
        // spaces, so a space is enough to separate them: KEY_UP and KEY_W give "UP W".
        names += (names.empty() ? "" : " ") + std::string(name != nullptr ? name : "?");
    }
    return names;
}

namespace {

struct KeyLabel {
    int scancode;
    const char* label;
};

// The keys whose constant's name is not what the keyboard shows.
const KeyLabel kKeyLabels[] = {
    {KEY_LCONTROL, "Left Ctrl"},   {KEY_RCONTROL, "Right Ctrl"},   {KEY_ALT, "Alt"},          {KEY_ALTGR, "AltGr"},
    {KEY_LSHIFT, "Left Shift"},    {KEY_RSHIFT, "Right Shift"},    {KEY_LWIN, "Left Super"},  {KEY_RWIN, "Right Super"},
    {KEY_PGUP, "Page Up"},         {KEY_PGDN, "Page Down"},        {KEY_DEL, "Delete"},       {KEY_ESC, "Esc"},
    {KEY_CAPSLOCK, "Caps Lock"},   {KEY_SCRLOCK, "Scroll Lock"},   {KEY_NUMLOCK, "Num Lock"}, {KEY_PRTSCR, "Print Screen"},
    {KEY_TILDE, "`"},              {KEY_MINUS, "-"},               {KEY_EQUALS, "="},         {KEY_OPENBRACE, "["},
    {KEY_CLOSEBRACE, "]"},         {KEY_COLON, ";"},               {KEY_QUOTE, "'"},          {KEY_BACKSLASH, "\\"},
    {KEY_BACKSLASH2, "\\"},        {KEY_COMMA, ","},               {KEY_STOP, "."},           {KEY_SLASH, "/"},
    {KEY_SLASH_PAD, "Pad /"},      {KEY_ASTERISK, "Pad *"},        {KEY_MINUS_PAD, "Pad -"},  {KEY_PLUS_PAD, "Pad +"},
    {KEY_DEL_PAD, "Pad Delete"},   {KEY_ENTER_PAD, "Pad Enter"},
};

}  // namespace

// Tries three sources in turn: the label table, the constant's name, then the bare number. The
// table has to come first, since the rules below would turn KEY_ENTER_PAD into "Pad ENTER" instead
// of "Pad Enter".
std::string keyLabel(int scancode) {
    for (const KeyLabel& key : kKeyLabels) {
        if (key.scancode == scancode) {
            return key.label;
        }
    }
    const char* const constant = keyName(scancode);
    if (constant == nullptr) {
        return "key " + std::to_string(scancode);
    }
    std::string name = constant;
    const size_t pad = name.find("_PAD");
    if (pad != std::string::npos) {
        // For "5_PAD" the suffix is found at position 1, so the one character before it gives "Pad
        // 5".
        return "Pad " + name.substr(0, pad);
    }
    // Starting at 1 keeps the first letter a capital: "BACKSPACE" becomes "Backspace", while "W"
    // and "F1" stay as they are. The cast to unsigned char is there because tolower is undefined
    // for negative values other than EOF.
    for (size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

std::string keyLabels(const std::vector<int>& keys) {
    std::string labels;
    for (const int code : keys) {
        labels += (labels.empty() ? "" : ", ") + keyLabel(code);
    }
    return labels;
}

// The order of the checks decides the message: a key without a name first, then a key of the
// game's own, then one bound to another action. A reserved key that is also bound elsewhere is
// therefore reported as the game's.
std::string keyRefusal(const KeyBindings& bindings, bool blue, int action, int scancode) {
    const char* const name = keyName(scancode);
    if (name == nullptr) {
        return "key " + std::to_string(scancode) + " has no name and cannot be bound";
    }
    if (const GameKey* const reserved = gameKey(scancode)) {
        return keyLabel(scancode) + " is the game's " + reserved->use + " key";
    }
    bool ownerBlue = false;
    int ownerAction = 0;
    if (otherOwner(bindings, blue, action, scancode, &ownerBlue, &ownerAction)) {
        return keyLabel(scancode) + " is " + possessive(ownerBlue, ownerAction);
    }
    return "";
}

// The range is checked before any clash. The button array is shared by the pads of both sides, and
// the message always words the owner as blue's.
std::string buttonRefusal(const KeyBindings& bindings, int index, int button) {
    if (button < 0 || button >= kJoystickButtons) {
        return "button " + std::to_string(button) + " is not one of buttons 0 to " + std::to_string(kJoystickButtons - 1);
    }
    for (int other = 0; other < kButtonActionCount; ++other) {
        // Skipping index lets a button already assigned to this action pass its own check.
        if (other != index && bindings.buttons[other] == button) {
            return "button " + std::to_string(button) + " is " + possessive(true, kFirstButtonAction + other);
        }
    }
    return "";
}

// Stops at the first problem, going through red's keys, blue's keys and then the buttons. With W
// under both red pass and blue up, red is reached first, so the clash is worded from red's side
// and blue's half of it is not reported.
std::string bindingsProblem(const KeyBindings& bindings) {
    for (const bool blue : {false, true}) {
        const SideKeys& side = blue ? bindings.blue : bindings.red;
        for (int action = 0; action < kSideActionCount; ++action) {
            // An action with no keys could not be asked for from the keyboard, so an empty list is
            // refused just like one of five keys when the limit is 4.
            if (side[action].empty() || side[action].size() > static_cast<size_t>(kKeysPerAction)) {
                return bindingName(blue, action) + " needs 1 to " + std::to_string(kKeysPerAction) + " keys";
            }
            for (const int code : side[action]) {
                const std::string refusal = keyRefusal(bindings, blue, action, code);
                if (!refusal.empty()) {
                    return bindingName(blue, action) + ": " + refusal;
                }
            }
        }
    }
    // Buttons {0, 0, 2} fail at index 0, because index 1 holds button 0 too: "blue pass button:
    // button 0 is blue's shoot".
    for (int index = 0; index < kButtonActionCount; ++index) {
        const std::string refusal = buttonRefusal(bindings, index, bindings.buttons[index]);
        if (!refusal.empty()) {
            return bindingName(true, kFirstButtonAction + index) + " button: " + refusal;
        }
    }
    return "";
}
