// ViewerClip: the clip named by the time it was asked for, written in slices of a few milliseconds a tick.
#include "modes/ViewerClip.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "camera/Camera.h"
#include "replay/ReplayFolder.h"

// The window's tick is 30 ms; the clip takes this much of it and leaves the rest to the viewer.
static constexpr auto kSliceBudget = std::chrono::milliseconds(10);
static constexpr int kMessageX = 8;
// Above the replay overlay's two lines.
static constexpr int kMessageY = kFrameHeight - 42;
static constexpr int kMessageGrey = 250;
// Characters of the built-in font that fit across the frame.
static constexpr size_t kLongestMessage = kFrameWidth / 8 - 2;

static std::string clipName(int shownTick) {
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d_clip-tick-%d.mp4", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, shownTick);
    return name;
}

void ViewerClip::tick(bool clipPressed, int shownTick) {
    if (clipPressed && clip_ == nullptr) {
        start(shownTick);
    }
    if (clip_ != nullptr) {
        writeSlice(kSliceBudget);
    }
}

void ViewerClip::finish() {
    while (clip_ != nullptr) {
        writeSlice(std::chrono::steady_clock::duration::max() / 2);
    }
}

// The outcome goes to the frame and to standard output, for whoever started the viewer from a terminal.
void ViewerClip::tell(const std::string& outcome) {
    message_ = outcome;
    std::printf("kickabout: %s\n", outcome.c_str());
    std::fflush(stdout);
}

void ViewerClip::start(int shownTick) {
    std::string folder;
    std::string error;
    if (!makeReplayFolder(&folder, &error)) {
        tell("Clip not saved: " + error);
        return;
    }
    path_ = folder + "/" + clipName(shownTick);
    const ClipRange range{std::max(0, shownTick - kViewerClipTicks + 1), shownTick};
    clip_ = std::make_unique<ClipExport>(replay_, std::vector<ClipRange>{range}, kDefaultClipScale);
    if (!clip_->start(path_, &error)) {
        tell("Clip not saved: " + error);
        clip_.reset();
    }
}

void ViewerClip::writeSlice(std::chrono::steady_clock::duration budget) {
    std::string error;
    if (!clip_->step(budget, &error)) {
        tell("Clip not saved: " + error);
        clip_.reset();
    } else if (clip_->done()) {
        tell("Clip saved to " + path_);
        clip_.reset();
    } else {
        message_ = "Saving a clip: " + std::to_string(100 * clip_->framesDone() / clip_->frames()) + "%";
    }
}

void ViewerClip::drawMessage(BITMAP* frame) const {
    if (!message_.empty()) {
        text_.draw(frame, shortenedInTheMiddle(message_, kLongestMessage), kMessageX, kMessageY,
                   makecol(kMessageGrey, kMessageGrey, kMessageGrey), makecol(0, 0, 0));
    }
}
