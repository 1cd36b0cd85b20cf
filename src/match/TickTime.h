// TickTime: seconds as whole ticks of play and back, for the waits, spans and texts that are given in seconds.
#ifndef KICKABOUT_MATCH_TICKTIME_H
#define KICKABOUT_MATCH_TICKTIME_H

#include "match/World.h"

// The whole number of ticks nearest to `seconds`: 10 s are 333 ticks of 30 ms.
constexpr int ticksOfSeconds(double seconds) {
    return static_cast<int>(seconds * 1000.0 / kTickMilliseconds + 0.5);
}

// The whole number of seconds nearest to `ticks`, for a text that names a span of ticks.
constexpr int wholeSecondsOfTicks(int ticks) {
    return (ticks * kTickMilliseconds + 500) / 1000;
}

#endif
