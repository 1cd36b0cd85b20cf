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

// Ticks of a match of `lengthTicks` as a designed nine-minute match's would be: the same share of the
// match, truncated towards zero. A designed match's ticks are themselves.
inline int shownTicksOf(int ticks, int lengthTicks) {
    return static_cast<int>(static_cast<long long>(ticks) * kMatchTicks / lengthTicks);
}

// The match clock as a designed match's clock would stand.
inline int shownClockTicks(const World& world) {
    return shownTicksOf(world.matchClock, world.settings.lengthTicks);
}

// The clock as M:SS, as the viewer, the replays' list and the clips' messages write it; "-M:SS" below zero.
inline std::string shownClockText(int clock) {
    const ShownTime time = shownTime(std::abs(clock));
    return (clock < 0 ? "-" : "") + std::to_string(time.minutes) + ":" + (time.seconds < 10 ? "0" : "") +
           std::to_string(time.seconds);
}

#endif
