// Joystick: which of joystick 0's stick axes the match reads, and the buttons it reads unless the settings choose others.
#ifndef KICKABOUT_INPUT_JOYSTICK_H
#define KICKABOUT_INPUT_JOYSTICK_H

inline constexpr int kJoystick = 0;
inline constexpr int kDirectionStick = 0;
inline constexpr int kAcrossAxis = 0;
inline constexpr int kAlongAxis = 1;
inline constexpr int kPassButton = 0;
inline constexpr int kShootButton = 1;
inline constexpr int kSwitchButton = 2;

#endif
