// ReadInput: the one place that reads the keyboard, joystick 0 and the mouse, once a tick.
#ifndef KICKABOUT_INPUT_READINPUT_H
#define KICKABOUT_INPUT_READINPUT_H

#include "match/TickInput.h"

// The devices' state now, as the match reads it.
TickInput readTickInput();

#endif
