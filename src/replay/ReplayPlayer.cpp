// ReplayPlayer: ticks played for the first time are checked and their states kept; a seek restores the nearest.
#include "replay/ReplayPlayer.h"

#include <algorithm>
#include <iterator>

static constexpr int kSpeedCount = static_cast<int>(std::size(kReplaySpeeds));

ReplayPlayer::ReplayPlayer(Game& game, const Replay& replay)
    : game_(game), replay_(replay), kept_(1, replay.start), nextChecksum_(replay.checksums.begin()) {
    game_ = replay_.start;
}

TickEvents ReplayPlayer::playTick() {
    const TickEvents events = game_.update(replayInput(replay_, tick_, game_));
    ++tick_;
    if (tick_ > furthest_) {
        furthest_ = tick_;
        checkNewTick();
    }
    return events;
}

// A tick played for the first time: its state kept at the interval, and compared where there is a checksum.
void ReplayPlayer::checkNewTick() {
    MatchState& state = scratch_;
    const bool checked = nextChecksum_ != replay_.checksums.end() && nextChecksum_->first == tick_;
    if (tick_ % kKeptStateInterval == 0 || checked) {
        state = game_;
    }
    if (tick_ % kKeptStateInterval == 0) {
        kept_.push_back(state);
    }
    bool differs = game_.screen != Screen::Playing && tick_ < lastTick();
    if (tick_ == lastTick()) {
        differs = differs || game_.world.redScore != replay_.redScore || game_.world.blueScore != replay_.blueScore;
    }
    if (checked) {
        differs = differs || stateChecksum(state) != nextChecksum_->second;
        ++nextChecksum_;
    }
    if (differs) {
        outOfStep_ = tick_;
    }
}

TickEvents ReplayPlayer::frame() {
    if (paused_) {
        return TickEvents();
    }
    if (++framesWaited_ < kReplaySpeeds[speedIndex_].frames) {
        return TickEvents();
    }
    framesWaited_ = 0;
    TickEvents heard;
    for (int k = 0; k < speed() && !atEnd(); ++k) {
        const TickEvents events = playTick();
        if (speed() == 1) {
            heard = events;
        }
    }
    return heard;
}

std::string speedText(const ReplaySpeed& speed) {
    return "x" + std::to_string(speed.ticks) + (speed.frames > 1 ? "/" + std::to_string(speed.frames) : "");
}

std::string speedRangeText() {
    return speedText(kReplaySpeeds[0]) + " to " + speedText(kReplaySpeeds[kSpeedCount - 1]);
}

void ReplayPlayer::faster() {
    speedIndex_ = std::min(speedIndex_ + 1, kSpeedCount - 1);
    framesWaited_ = 0;
}

void ReplayPlayer::slower() {
    speedIndex_ = std::max(speedIndex_ - 1, 0);
    framesWaited_ = 0;
}

void ReplayPlayer::seek(int tick) {
    const int target = std::clamp(tick, 0, endTick());
    const int k = std::min(target, furthest_) / kKeptStateInterval;
    // Playing on from here is cheaper than from the kept state when the target is close ahead.
    if (target < tick_ || k * kKeptStateInterval > tick_) {
        game_ = kept_[static_cast<size_t>(k)];
        tick_ = k * kKeptStateInterval;
    }
    while (tick_ < target && !atEnd()) {
        playTick();
    }
}
