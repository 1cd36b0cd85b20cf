// ReplayClip: the goals' ranges (or the viewer's 15 s at the end), the clip named after its replay, and its slices.
#include "modes/ReplayClip.h"

#include <algorithm>
#include <vector>

#include "modes/ViewerClip.h"
#include "export/Highlights.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"

// Turns a saved replay into a video beside it: the whole replay is read first, then its ranges and
// the output path are handed to the clip writer, and a replay that cannot be read leaves its error
// there instead.
static constexpr char kClipEnding[] = "_clip.mp4";

static std::vector<ClipRange> clipRanges(const Replay& replay) {
    std::vector<ClipRange> ranges = highlightRanges(goalTicks(replay), replay.ticks());
    if (ranges.empty()) {
        // Counting both ends, this is exactly kViewerClipTicks ticks; a shorter replay starts at
        // 0, not at a negative tick.
        ranges.push_back({std::max(0, replay.ticks() - kViewerClipTicks + 1), replay.ticks()});
    }
    return ranges;
}

// "…/NAME.kickabout-replay" gives "…/NAME_clip.mp4".
static std::string clipPathOf(const std::string& replayPath) {
    const size_t ending = sizeof kReplayExtension - 1;
    // The size test comes first because the subtraction after it would wrap round on a shorter
    // path.
    const bool named = replayPath.size() > ending &&
                       replayPath.compare(replayPath.size() - ending, ending, kReplayExtension) == 0;
    return (named ? replayPath.substr(0, replayPath.size() - ending) : replayPath) + kClipEnding;
}

void ReplayClip::start(const std::string& replayPath) {
    Replay replay;
    std::string error;
    if (!readReplayFile(replayPath, &replay, &error)) {
        writing_.refuse(error);
        return;
    }
    writing_.start(replay, clipRanges(replay), clipPathOf(replayPath),
                   "a clip of " + replayPath.substr(replayPath.rfind('/') + 1));
}
