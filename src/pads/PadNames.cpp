// PadNames: the labels of the game controller layer's buttons on each family of pad.
#include "pads/PadNames.h"

#include <algorithm>

namespace {

// By the game controller layer's button number: A, B, X, Y, back, guide, start, the sticks' clicks,
// the shoulders, the D-pad, and the one extra button some pads have.
constexpr const char* kXboxLabels[kJoystickButtons] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "LB", "RB",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Share"};
// The position is the button number, so the order must match the Xbox table: 0 is "Cross" where
// that has "A", 9 is "L1" where that has "LB". "Share" is button 4 here but 15 there.
constexpr const char* kPlayStationLabels[kJoystickButtons] = {
    "Cross", "Circle", "Square", "Triangle", "Share", "PS", "Options", "L3", "R3", "L1", "R1",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Mic"};
constexpr const char* kNintendoLabels[kJoystickButtons] = {
    "A", "B", "X", "Y", "Minus", "Home", "Plus", "Left stick", "Right stick", "L", "R",
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Capture"};

}  // namespace

const char* familyName(PadFamily family) {
    switch (family) {
        case PadFamily::Xbox:
            return "Xbox-style";
        case PadFamily::PlayStation:
            return "PlayStation";
        case PadFamily::Nintendo:
            return "Nintendo";
        case PadFamily::Unmapped:
            // Leaves the switch for the return below, which also catches a value outside the enum.
            break;
    }
    return "unmapped";
}

std::string buttonName(PadFamily family, int button) {
    // This test comes before the tables are indexed, so a negative or too large number gives text
    // such as "button -1" instead of a read outside the array.
    if (button < 0 || button >= kJoystickButtons || family == PadFamily::Unmapped) {
        return "button " + std::to_string(button);
    }
    if (family == PadFamily::PlayStation) {
        return kPlayStationLabels[button];
    }
    return family == PadFamily::Nintendo ? kNintendoLabels[button] : kXboxLabels[button];
}

std::string buttonNames(const std::vector<PadFamily>& families, int button) {
    std::vector<std::string> names;
    for (const PadFamily family : families) {
        const std::string name = buttonName(family, button);
        // Compares labels, not families: for button 0, an Xbox and a Nintendo pad give one "A",
        // and a PlayStation pad after them makes it "A / Cross". The order is that of first
        // appearance.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    // Each family yields a name, so this is empty only when no families were passed.
    if (names.empty()) {
        names = {buttonName(PadFamily::Xbox, button), buttonName(PadFamily::PlayStation, button)};
    }
    std::string text;
    for (const std::string& name : names) {
        // The separator is chosen before the append, so the first name gets none.
        text += (text.empty() ? "" : " / ") + name;
    }
    return text;
}

const char* padSideName(PadSide side) {
    switch (side) {
        case PadSide::Red:
            return "red";
        case PadSide::Blue:
            return "blue";
        case PadSide::None:
            break;
    }
    return "no side";
}
