// ReadInput: the one place that reads the keyboard, joystick 0 and the mouse, once a tick.
#ifndef KICKABOUT_INPUT_READINPUT_H
#define KICKABOUT_INPUT_READINPUT_H

#include "match/TickInput.h"

// The devices' state now, as the match reads it.
TickInput readTickInput();

// The keys held now that watch a replay: Space or P, Left, Right, Up, Down, Home, Escape.
struct ReplayKeys {
    bool pause = false;
    bool back = false;
    bool forward = false;
    bool faster = false;
    bool slower = false;
    bool kickoff = false;
    bool quit = false;
};
ReplayKeys readReplayKeys();

// Whether S, which saves the match just played, is held now.
bool saveKeyHeld();

#endif
