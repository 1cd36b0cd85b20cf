// ClipWriting: the clip's start, its slices within the tick's budget, and its outcome.
#include "modes/ClipWriting.h"

#include <cstdio>

// A screen's tick is 30 ms; the clip takes this much of it and leaves the rest to the screen.
static constexpr auto kSliceBudget = std::chrono::milliseconds(10);

void ClipWriting::start(const Replay& replay, std::vector<ClipRange> ranges, const std::string& path,
                        const std::string& what) {
    path_ = path;
    what_ = what;
    clip_ = std::make_unique<ClipExport>(assetRoot_, replay, std::move(ranges), kDefaultClipScale);
    std::string error;
    if (!clip_->missingAssets().empty()) {
        error = "could not load " + clip_->missingAssets().front();
    } else if (clip_->start(path_, &error)) {
        message_ = "Saving " + what_;
        return;
    }
    clip_.reset();
    refuse(error);
}

void ClipWriting::refuse(const std::string& error) {
    tell("Clip not saved: " + error);
}

void ClipWriting::step() {
    if (clip_ != nullptr) {
        writeSlice(kSliceBudget);
    }
}

void ClipWriting::finish() {
    while (clip_ != nullptr) {
        writeSlice(std::chrono::steady_clock::duration::max() / 2);
    }
}

void ClipWriting::writeSlice(std::chrono::steady_clock::duration budget) {
    std::string error;
    if (!clip_->step(budget, &error)) {
        clip_.reset();
        refuse(error);
    } else if (clip_->done()) {
        clip_.reset();
        tell("Clip saved to " + path_);
    } else {
        message_ = "Saving " + what_ + ": " + std::to_string(100 * clip_->framesDone() / clip_->frames()) + "%";
    }
}

void ClipWriting::tell(const std::string& outcome) {
    message_ = outcome;
    if (echo_) {
        std::printf("kickabout: %s\n", outcome.c_str());
        std::fflush(stdout);
    }
}
