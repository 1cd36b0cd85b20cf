// ClipTimes: M:SS read and written as the score line shows the clock, and the clock values mapped to ticks.
#include "export/ClipTimes.h"

#include <algorithm>
#include <cctype>

#include "match/World.h"
#include "render/ShownClock.h"

// Converts between the text of a countdown clock, its value in ticks left, and positions in a
// replay, where a tick is the start clock minus the clock value. A time parsed here becomes a
// bound for clipRangeOf, and clipMilliseconds adds up the ranges that result. No state is kept
// between calls.
static constexpr int kLongestMinutes = 99;
static constexpr int kSecondsPerMinute = 60;

bool parseShownClock(const std::string& text, int* clock) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) {
        return false;
    }
    // A second colon fails here too, and with at most two digits on each side std::stoi below can
    // neither throw nor overflow.
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != colon && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const int minutes = std::stoi(text.substr(0, colon));
    const int seconds = std::stoi(text.substr(colon + 1));
    if (minutes > kLongestMinutes || seconds >= kSecondsPerMinute) {
        return false;
    }
    *clock = minutes * kTicksPerShownMinute + seconds * kTicksPerShownSecond;
    return true;
}

// The clock values that show the shown second starting at `shown` (a designed match's clock value) in a
// match of `lengthTicks`: from the lowest to the highest (see shownClockTicks).
static int lowestClockShowing(int shown, int lengthTicks) {
    const long long scaled = static_cast<long long>(shown) * lengthTicks;
    return static_cast<int>((scaled + kMatchTicks - 1) / kMatchTicks);
}

static int highestClockShowing(int shown, int lengthTicks) {
    return lowestClockShowing(shown + kTicksPerShownSecond, lengthTicks) - 1;
}

bool clipRangeOf(int startClock, int lastTick, int lengthTicks, std::optional<int> from, std::optional<int> to,
                 ClipRange* range, std::string* problem) {
    // The clock counts down: a shown second covers the clock values from its lowest to its highest,
    // the highest shown first.
    const int endClock = startClock - lastTick;
    const auto outside = [&](int shown) {
        return highestClockShowing(shown, lengthTicks) < endClock || lowestClockShowing(shown, lengthTicks) > startClock;
    };
    const auto shownOf = [lengthTicks](int clock) { return shownTicksOf(clock, lengthTicks); };
    for (const auto& [time, name] : {std::pair{from, "--from"}, std::pair{to, "--to"}}) {
        if (time && outside(*time)) {
            *problem = std::string(name) + " " + shownClockText(*time) + " is outside the match, which shows " +
                       shownClockText(shownOf(startClock)) + " to " + shownClockText(shownOf(std::max(endClock, 0)));
            return false;
        }
    }
    range->firstTick = from ? std::max(0, startClock - highestClockShowing(*from, lengthTicks)) : 0;
    range->lastTick = to ? std::min(lastTick, startClock - lowestClockShowing(*to, lengthTicks)) : lastTick;
    return true;
}

long long clipMilliseconds(const std::vector<ClipRange>& ranges) {
    long long frames = 0;
    for (const ClipRange& range : ranges) {
        frames += range.frames();
    }
    return frames * kTickMilliseconds;
}
