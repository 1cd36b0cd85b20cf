// Rules: the invariants of the match records and the view's draw list that the soak checks after every tick.
#ifndef KICKABOUT_SOAK_RULES_H
#define KICKABOUT_SOAK_RULES_H

#include <string>

#include "match/Game.h"
#include "render/DrawList.h"

// What the soak knows of the tick just run, besides the records.
struct TickFacts {
    bool playTick = false;  // the update ran a play tick
    int kicks = 0;          // kick sounds started in it: passes, pokes, shots and clearances
};

// The first rule the records, or the draw list the view followed them with, break, as "rule: detail";
// empty when every rule holds.
std::string brokenRule(const Game& game, const DrawList& drawList, const TickFacts& facts);

#endif
