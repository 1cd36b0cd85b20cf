// PadNames: the families of pads by how their buttons are labelled, and each button's name on them.
#ifndef KICKABOUT_PADS_PADNAMES_H
#define KICKABOUT_PADS_PADNAMES_H

#include <string>

#include "input/Devices.h"

// Xbox-style pads label their face buttons A, B, X, Y; PlayStation ones Cross, Circle, Square,
// Triangle; a device with no mapping has only numbered buttons.
enum class PadFamily { Xbox, PlayStation, Nintendo, Unmapped };

// "Xbox-style", "PlayStation", "Nintendo", "unmapped".
const char* familyName(PadFamily family);

// A mapped pad's button by the game controller layer's number (0 A, 1 B, 2 X ...) as it is labelled
// on that family of pad ("Cross", "LB", "D-pad up"); an unmapped device's by its number ("button 4").
std::string buttonName(PadFamily family, int button);

// The side's name as the frame and the list of pads say it: "red", "blue", "no side".
const char* padSideName(PadSide side);

#endif
