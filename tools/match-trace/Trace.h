// Trace: drives a headless match through the game's own update and prints its state tick by tick.
#ifndef KICKABOUT_TRACE_TRACE_H
#define KICKABOUT_TRACE_TRACE_H

#include <string>

#include "Script.h"
#include "match/Game.h"

constexpr int kFirstTraceItem = 1;
constexpr int kLastTraceItem = 4;
constexpr int kTraceFields = 118;

// The tick's input with exactly the named keys, joystick directions and buttons held; no mouse button.
TickInput tickInputOf(const InputSet& inputs);
// The names of the keys, joystick directions and buttons held in the input; the menu keys and mouse left out.
InputSet inputSetOf(const TickInput& input);

// The state after play tick `tick`: 118 fields separated by single spaces, no newline.
std::string traceLine(const Game& game, int tick);

#endif
