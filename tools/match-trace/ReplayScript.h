// ReplayScript: a replay's inputs as the SCRIPT that match-trace reads, where a SCRIPT can describe them.
#ifndef KICKABOUT_TRACE_REPLAYSCRIPT_H
#define KICKABOUT_TRACE_REPLAYSCRIPT_H

#include <string>

#include "replay/Replay.h"

// The rules, one a line, that hold the replay's keys and joystick tick for tick. A SCRIPT starts
// from a freshly built game and has no mouse: for any other replay returns false with `why`.
bool scriptOfReplay(const Replay& replay, std::string* script, std::string* why);

#endif
