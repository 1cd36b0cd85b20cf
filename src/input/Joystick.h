// Joystick: the pad buttons that pass, shoot and switch unless the settings choose others.
#ifndef KICKABOUT_INPUT_JOYSTICK_H
#define KICKABOUT_INPUT_JOYSTICK_H

// A mapped pad's A, B and X (Cross, Circle and Square), which are buttons 0, 1 and 2 of the game
// controller layer; a device with no mapping, its raw buttons 0, 1 and 2.
inline constexpr int kPassButton = 0;
inline constexpr int kShootButton = 1;
inline constexpr int kSwitchButton = 2;

#endif
