// Trace: drives a headless match through the game's own update and prints its state tick by tick.
#ifndef KICKABOUT_TRACE_TRACE_H
#define KICKABOUT_TRACE_TRACE_H

#include <string>

#include "Script.h"
#include "match/Game.h"

constexpr int kFirstTraceItem = 1;
constexpr int kLastTraceItem = 4;
constexpr int kTraceFields = 118;

// Holds exactly the given keys, joystick directions and buttons; the mouse stays
// at (0, 0) with no button pressed.
void holdInputs(const InputSet& inputs);

// Chooses menu item `item` with one update in which Enter alone is held, as a person would.
void startMatch(Game* game, int item);

// The state after play tick `tick`: 118 fields separated by single spaces, no newline.
std::string traceLine(const Game& game, int tick);

#endif
