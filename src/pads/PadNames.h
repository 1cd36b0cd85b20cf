// PadNames: the families of pads by how their buttons are labelled, and each button's name on them.
#ifndef KICKABOUT_PADS_PADNAMES_H
#define KICKABOUT_PADS_PADNAMES_H

#include <string>
#include <vector>

#include "input/Devices.h"

// "Xbox-style", "PlayStation", "Nintendo", "unmapped".
const char* familyName(PadFamily family);

// A mapped pad's button by the game controller layer's number (0 A, 1 B, 2 X ...) as it is labelled
// on that family of pad ("Cross", "LB", "D-pad up"); an unmapped device's by its number ("button 4").
std::string buttonName(PadFamily family, int button);

// A button's name as the pads of these families label it, each label once ("Cross", "A / Cross",
// "button 4" on a device with no mapping); with no pad, as Xbox-style and PlayStation pads label it.
std::string buttonNames(const std::vector<PadFamily>& families, int button);

// The side's name as the frame and the list of pads say it: "red", "blue", "no side".
const char* padSideName(PadSide side);

#endif
