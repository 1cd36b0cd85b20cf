// ExportCommand: the replay read, the ranges chosen, the clip written with a line of progress, every fault one line.
#include "export/ExportCommand.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

#include "export/ClipExport.h"
#include "export/Highlights.h"
#include "replay/ReplayFile.h"

using Clock = std::chrono::steady_clock;

// The progress line is redrawn this often, and the clip written a slice this long at a time.
static constexpr auto kProgressInterval = std::chrono::milliseconds(250);

// Set by Ctrl-C or a polite kill: the export stops between two slices and removes its file.
static volatile std::sig_atomic_t stopAsked = 0;

static void askToStop(int) {
    stopAsked = 1;
}

static int fail(const std::string& message) {
    std::fprintf(stderr, "kickabout: %s\n", message.c_str());
    return 1;
}

// Percent, frames and the time left, over itself on one terminal line.
static void showProgress(const ClipExport& clip, Clock::duration elapsed) {
    const long long done = clip.framesDone();
    const long long total = clip.frames();
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const long long left = done > 0 ? static_cast<long long>(seconds * (total - done) / done + 0.5) : 0;
    std::fprintf(stderr, "\rkickabout: exporting %3lld%%  %lld/%lld frames  %lld:%02lld left ", 100 * done / total,
                 done, total, left / 60, left % 60);
    std::fflush(stderr);
}

static bool chooseRanges(const ExportRequest& request, const Replay& replay, std::vector<ClipRange>* ranges,
                         std::string* problem) {
    if (request.highlights) {
        *ranges = highlightRanges(goalTicks(replay), replay.ticks());
        *problem = request.replayFile + ": the match has no goals";
        return !ranges->empty();
    }
    ClipRange range;
    const World& start = replay.start.world;
    if (!clipRangeOf(start.matchClock, replay.ticks(), start.settings.lengthTicks, request.from, request.to, &range,
                     problem)) {
        return false;
    }
    ranges->push_back(range);
    return true;
}

int exportClip(const ExportRequest& request) {
    Replay replay;
    std::string error;
    if (!readReplayFile(request.replayFile, &replay, &error)) {
        return fail(error);
    }
    std::vector<ClipRange> ranges;
    if (!chooseRanges(request, replay, &ranges, &error)) {
        return fail(error);
    }
    ClipExport clip(request.assetRoot, replay, ranges, request.scale, request.whistles);
    if (!clip.missingAssets().empty()) {
        return fail("could not load " + clip.missingAssets().front());
    }
    // Asked to stop from before the partial file exists, so that no signal can leave it behind.
    std::signal(SIGINT, askToStop);
    std::signal(SIGTERM, askToStop);
    if (!clip.start(request.videoFile, &error)) {
        return fail(error);
    }
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const Clock::time_point started = Clock::now();
    while (!clip.done()) {
        if (stopAsked) {
            error = "stopped: " + request.videoFile + " not written";
        }
        if (stopAsked || !clip.step(kProgressInterval, &error)) {
            if (terminal) {
                std::fputc('\n', stderr);
            }
            return fail(error);
        }
        if (terminal) {
            showProgress(clip, Clock::now() - started);
        }
    }
    if (terminal) {
        std::fputc('\n', stderr);
    }
    return 0;
}
