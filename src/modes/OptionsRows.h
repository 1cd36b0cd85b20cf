// OptionsRows: the options table's rows in their order from the top, and the window sizes it offers.
#ifndef KICKABOUT_MODES_OPTIONSROWS_H
#define KICKABOUT_MODES_OPTIONSROWS_H

#include "input/KeyBindings.h"

// The seven actions' rows come first, in the order of SideAction, then blue's joystick buttons.
inline constexpr int kFirstButtonRow = kSideActionCount;
inline constexpr int kWindowRow = kFirstButtonRow + kButtonActionCount;
inline constexpr int kSoundRow = kWindowRow + 1;
inline constexpr int kVolumeRow = kSoundRow + 1;
inline constexpr int kDefaultsRow = kVolumeRow + 1;
inline constexpr int kOptionRows = kDefaultsRow + 1;

// The window's row offers the frame 1 to N times its size, as far as fits the screen, then the full screen.

// The volume moves in steps of this many between 0 and full.
inline constexpr int kVolumeStep = 15;

#endif
