// ShownClock: how the match clock's ticks are shown: fifteen shown minutes in a nine-minute match.
#ifndef KICKABOUT_RENDER_SHOWNCLOCK_H
#define KICKABOUT_RENDER_SHOWNCLOCK_H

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

#endif
