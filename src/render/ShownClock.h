// ShownClock: how the match clock's ticks are shown: fifteen shown minutes in a match of any length.
#ifndef KICKABOUT_RENDER_SHOWNCLOCK_H
#define KICKABOUT_RENDER_SHOWNCLOCK_H

#include <cstdlib>
#include <string>

#include "match/World.h"

constexpr int kTicksPerShownMinute = 1200;
constexpr int kTicksPerShownSecond = 20;

// The match clock's ticks as the shown minutes and seconds, each truncated towards zero, so a clock
// below zero shows both below zero.
struct ShownTime {
    int minutes;
    int seconds;
};

inline ShownTime shownTime(int clock) {
    return {clock / kTicksPerShownMinute, clock % kTicksPerShownMinute / kTicksPerShownSecond};
}

// The match clock as a designed nine-minute match's clock would stand: the same share of the match
// left, truncated towards zero. A designed match's clock is itself.
inline int shownClockTicks(const World& world) {
    const long long scaled = static_cast<long long>(world.matchClock) * kMatchTicks;
    return static_cast<int>(scaled / world.settings.lengthTicks);
}

// The clock as M:SS, as the viewer, the replays' list and the clips' messages write it; "-M:SS" below zero.
inline std::string shownClockText(int clock) {
    const ShownTime time = shownTime(std::abs(clock));
    return (clock < 0 ? "-" : "") + std::to_string(time.minutes) + ":" + (time.seconds < 10 ? "0" : "") +
           std::to_string(time.seconds);
}

#endif
