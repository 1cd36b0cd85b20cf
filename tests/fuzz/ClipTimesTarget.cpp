// Fuzz target clip_times: any text as the --from and --to clock times of a clip, and the ticks they give.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/CommandLine.h"
#include "export/ClipTimes.h"
#include "match/World.h"

// Two bytes of the replay's start clock and two of its last tick, then the two times split at the
// first newline, each left out when empty. Times the command line takes give a range inside the replay.
KICKABOUT_FUZZ_TARGET(clip_times) {
    InputBytes in(data, size);
    const int startClock = kMatchTicks - in.u16();
    const int lastTick = in.u16();
    const std::string rest(reinterpret_cast<const char*>(in.here()), in.left());
    const size_t split = rest.find('\n');
    const std::string from = rest.substr(0, split);
    const std::string to = split == std::string::npos ? "" : rest.substr(split + 1);
    std::vector<std::string> args = {"--replay", "r.kickabout-replay", "--export", "clip.mp4"};
    for (const auto& [option, time] : {std::pair{"--from", from}, std::pair{"--to", to}}) {
        if (!time.empty()) {
            args.insert(args.end(), {option, time});
        }
    }
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        return;
    }
    for (const std::optional<int>& clock : {parsed.options.exportFrom, parsed.options.exportTo}) {
        int again = -1;
        FUZZ_CHECK(!clock || (parseShownClock(shownClockText(*clock), &again) && again == *clock));
    }
    ClipRange range;
    std::string problem;
    if (!clipRangeOf(startClock, lastTick, kMatchTicks, parsed.options.exportFrom, parsed.options.exportTo, &range, &problem)) {
        FUZZ_CHECK(!problem.empty() && problem.find('\n') == std::string::npos);
        return;
    }
    FUZZ_CHECK(range.firstTick >= 0 && range.firstTick <= range.lastTick && range.lastTick <= lastTick);
}
