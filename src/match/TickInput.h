// TickInput: what the people at the game ask of one tick, by meaning rather than by device.
#ifndef KICKABOUT_MATCH_TICKINPUT_H
#define KICKABOUT_MATCH_TICKINPUT_H

#include <cstdint>

// What one side's human asks of his player.
struct SideInput {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool pass = false;
    bool shoot = false;
    bool switchPlayer = false;

    bool operator==(const SideInput& other) const;
    bool operator!=(const SideInput& other) const { return !(*this == other); }
};

// A side's seven wishes in their one order: the order of the bindings' actions, and of the bits that
// replay files and online messages keep them in.
constexpr int kSideInputCount = 7;
inline constexpr bool SideInput::*kSideInputFields[kSideInputCount] = {
    &SideInput::up,   &SideInput::down,  &SideInput::left,         &SideInput::right,
    &SideInput::pass, &SideInput::shoot, &SideInput::switchPlayer};

inline bool SideInput::operator==(const SideInput& other) const {
    for (bool SideInput::*const field : kSideInputFields) {
        if (this->*field != other.*field) {
            return false;
        }
    }
    return true;
}

// A side's input as bits in that order, bit 0 up to bit 6 switch, as replay files and online messages
// keep it; and back from those bits, any higher bits left unread.
inline uint32_t sideInputBits(const SideInput& side) {
    uint32_t bits = 0;
    for (int k = 0; k < kSideInputCount; ++k) {
        bits |= side.*kSideInputFields[k] ? 1u << k : 0u;
    }
    return bits;
}

inline SideInput sideInputOf(uint32_t bits) {
    SideInput side;
    for (int k = 0; k < kSideInputCount; ++k) {
        side.*kSideInputFields[k] = (bits >> k & 1u) != 0;
    }
    return side;
}

// One tick's input. The pointer is the point of the pitch under it while a mouse button is held
// (read through the camera as the tick found it) and (0, 0) otherwise, so that runs of the same
// input stay equal.
struct TickInput {
    bool escape = false;
    bool menuUp = false;
    bool menuDown = false;
    bool menuEnter = false;
    SideInput red;   // red's human (the keyboard player)
    SideInput blue;  // blue's human (the joystick player)
    bool mouseLeft = false;
    bool mouseRight = false;
    double pointerX = 0.0;
    double pointerY = 0.0;

    bool operator==(const TickInput& other) const {
        return escape == other.escape && menuUp == other.menuUp && menuDown == other.menuDown &&
               menuEnter == other.menuEnter && red == other.red && blue == other.blue &&
               mouseLeft == other.mouseLeft && mouseRight == other.mouseRight && pointerX == other.pointerX &&
               pointerY == other.pointerY;
    }
    bool operator!=(const TickInput& other) const { return !(*this == other); }
};

// The input of a tick in which Enter alone is held: it chooses the highlighted menu item.
inline TickInput enterAlone() {
    TickInput input;
    input.menuEnter = true;
    return input;
}

#endif
