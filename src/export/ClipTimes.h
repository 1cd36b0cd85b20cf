// ClipTimes: the match clock as the screen shows it ("M:SS", counting down) turned into the ticks of a replay.
#ifndef KICKABOUT_EXPORT_CLIPTIMES_H
#define KICKABOUT_EXPORT_CLIPTIMES_H

#include <optional>
#include <string>
#include <vector>

#include "render/ShownClock.h"

// Play ticks firstTick to lastTick of a replay, both shown: tick 0 is the kickoff's first frame.
struct ClipRange {
    int firstTick = 0;
    int lastTick = 0;

    int frames() const { return lastTick - firstTick + 1; }
};

// A clock time as shown: minutes, a colon and two digits of seconds below 60, from 0:00 to 99:59.
// Stores the clock value that shows it (ticks left in the match, the lowest one showing that time).
bool parseShownClock(const std::string& text, int* clock);

// The ticks shown from the first frame showing `from` (the kickoff when absent) to the last frame
// showing `to` (the last tick when absent), in a replay of a match of `lengthTicks` whose tick 0 has
// the clock at `startClock` and whose last tick is `lastTick`; `from` and `to` are shown times, which
// run fifteen minutes over any length. Times the replay never shows give false and one line in `problem`.
bool clipRangeOf(int startClock, int lastTick, int lengthTicks, std::optional<int> from, std::optional<int> to,
                 ClipRange* range, std::string* problem);

// How long the ticks of the ranges last when shown, in milliseconds.
long long clipMilliseconds(const std::vector<ClipRange>& ranges);

#endif
