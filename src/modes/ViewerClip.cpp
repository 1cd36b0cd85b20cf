// ViewerClip: the clip named by the time it was asked for, written in slices of a few milliseconds a tick.
#include "modes/ViewerClip.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "camera/Camera.h"
#include "app/EventLog.h"
#include "render/ShownClock.h"
#include "replay/ReplayFolder.h"
#include "files/TimeStamp.h"

// The window's tick is 30 ms; the clip takes this much of it and leaves the rest to the viewer.
static constexpr auto kSliceBudget = std::chrono::milliseconds(10);
// Above the replay overlay's two lines.
static constexpr int kMessageY = kFrameHeight - 42;

// The date and time it was asked for, and the match clock it ends on as the score line shows it:
// "2026-12-16_10-00-00_clip-at-13m40s.mp4" (a golden goal's play: "clip-at-minus-0m12s").
static std::string clipName(int shownClock) {
    std::string clock = shownClockText(shownClock);
    const bool belowZero = clock[0] == '-';
    clock = clock.substr(belowZero ? 1 : 0);
    clock.replace(clock.find(':'), 1, "m");
    return timeStamp(localNow()) + "_clip-at-" + (belowZero ? "minus-" : "") + clock + "s.mp4";
}

void ViewerClip::tick(bool clipPressed, int shownTick, int shownClock) {
    if (clipPressed && clip_ == nullptr) {
        start(shownTick, shownClock);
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

void ViewerClip::start(int shownTick, int shownClock) {
    std::string folder;
    std::string error;
    if (!makeReplayFolder(&folder, &error)) {
        tell("Clip not saved: " + error);
        return;
    }
    path_ = folder + "/" + clipName(shownClock);
    logEvent("clip " + path_ + " ends at tick " + std::to_string(shownTick));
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
        text_.draw(frame, fittedToWidth(message_, kFrameWidth - 2 * kTextMargin), kTextMargin, kMessageY,
                   makecol(kInkGrey, kInkGrey, kInkGrey), makecol(0, 0, 0));
    }
}
