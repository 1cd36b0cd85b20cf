// ReplayClip: the goals' ranges (or the viewer's 15 s at the end), the clip named after its replay, and its slices.
#include "modes/ReplayClip.h"

#include <algorithm>
#include <vector>

#include "modes/ViewerClip.h"
#include "export/Highlights.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"

// The screen's tick is 30 ms; the clip takes this much of it.
static constexpr auto kSliceBudget = std::chrono::milliseconds(10);
static constexpr char kClipEnding[] = "_clip.mp4";

static std::vector<ClipRange> clipRanges(const Replay& replay) {
    std::vector<ClipRange> ranges = highlightRanges(goalTicks(replay), replay.ticks());
    if (ranges.empty()) {
        ranges.push_back({std::max(0, replay.ticks() - kViewerClipTicks + 1), replay.ticks()});
    }
    return ranges;
}

// "…/NAME.kickabout-replay" gives "…/NAME_clip.mp4".
static std::string clipPathOf(const std::string& replayPath) {
    const size_t ending = sizeof kReplayExtension - 1;
    const bool named = replayPath.size() > ending &&
                       replayPath.compare(replayPath.size() - ending, ending, kReplayExtension) == 0;
    return (named ? replayPath.substr(0, replayPath.size() - ending) : replayPath) + kClipEnding;
}

void ReplayClip::start(const std::string& replayPath) {
    name_ = replayPath.substr(replayPath.rfind('/') + 1);
    Replay replay;
    std::string error;
    if (!readReplayFile(replayPath, &replay, &error)) {
        message_ = "Clip not saved: " + error;
        return;
    }
    path_ = clipPathOf(replayPath);
    clip_ = std::make_unique<ClipExport>(replay, clipRanges(replay), kDefaultClipScale);
    if (!clip_->missingAssets().empty()) {
        error = "could not load " + clip_->missingAssets().front();
        clip_.reset();
    } else if (!clip_->start(path_, &error)) {
        clip_.reset();
    }
    message_ = clip_ == nullptr ? "Clip not saved: " + error : "Saving a clip of " + name_;
}

void ReplayClip::step() {
    if (clip_ != nullptr) {
        writeSlice(kSliceBudget);
    }
}

void ReplayClip::finish() {
    while (clip_ != nullptr) {
        writeSlice(std::chrono::steady_clock::duration::max() / 2);
    }
}

void ReplayClip::writeSlice(std::chrono::steady_clock::duration budget) {
    std::string error;
    if (!clip_->step(budget, &error)) {
        message_ = "Clip not saved: " + error;
        clip_.reset();
    } else if (clip_->done()) {
        message_ = "Clip saved to " + path_;
        clip_.reset();
    } else {
        message_ = "Saving a clip of " + name_ + ": " + std::to_string(100 * clip_->framesDone() / clip_->frames()) + "%";
    }
}
