// Highlights: every goal of a replay, from a few seconds before it until the kickoff after it.
#ifndef KICKABOUT_EXPORT_HIGHLIGHTS_H
#define KICKABOUT_EXPORT_HIGHLIGHTS_H

#include <vector>

#include "export/ClipTimes.h"
#include "replay/Replay.h"
#include "match/TickTime.h"

// A highlight starts this many ticks before the goal.
constexpr int kTicksBeforeGoal = ticksOfSeconds(8);

// The play ticks at which a goal was scored, in order.
std::vector<int> goalTicks(const Replay& replay);
// For each goal, kTicksBeforeGoal before it until the kickoff after it ends, held within the replay;
// goals close together share one range.
std::vector<ClipRange> highlightRanges(const std::vector<int>& goals, int lastTick);

#endif
