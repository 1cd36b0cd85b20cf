// ReplayPlayer: one pass over the replay keeps states and finds where it goes out of step; seeks restore one.
#include "replay/ReplayPlayer.h"

#include <algorithm>
#include <iterator>

static constexpr int kSpeedCount = static_cast<int>(std::size(kReplaySpeeds));

ReplayPlayer::ReplayPlayer(Game& game, const Replay& replay) : game_(game), replay_(replay) {
    findEndAndKeepStates();
    seek(0);
}

void ReplayPlayer::findEndAndKeepStates() {
    restoreState(game_, replay_.start);
    tick_ = 0;
    kept_.assign(1, replay_.start);
    auto checksum = replay_.checksums.begin();
    MatchState state;
    while (tick_ < lastTick()) {
        playTick();
        if (tick_ % kKeptStateInterval == 0) {
            saveState(game_, &state);
            kept_.push_back(state);
        }
        bool differs = game_.state != Playing && tick_ < lastTick();
        if (checksum != replay_.checksums.end() && checksum->first == tick_) {
            saveState(game_, &state);
            differs = differs || stateChecksum(state) != checksum->second;
            ++checksum;
        }
        if (differs) {
            outOfStep_ = tick_;
            return;
        }
    }
}

TickEvents ReplayPlayer::playTick() {
    const TickEvents events = game_.update(replay_.inputs[static_cast<size_t>(tick_)]);
    ++tick_;
    return events;
}

TickEvents ReplayPlayer::frame() {
    if (paused_) {
        return TickEvents();
    }
    TickEvents heard;
    for (int k = 0; k < speed() && !atEnd(); ++k) {
        const TickEvents events = playTick();
        if (speed() == kReplaySpeeds[0]) {
            heard = events;
        }
    }
    return heard;
}

void ReplayPlayer::faster() {
    speedIndex_ = std::min(speedIndex_ + 1, kSpeedCount - 1);
}

void ReplayPlayer::slower() {
    speedIndex_ = std::max(speedIndex_ - 1, 0);
}

void ReplayPlayer::seek(int tick) {
    const int target = std::clamp(tick, 0, endTick());
    const int k = target / kKeptStateInterval;
    restoreState(game_, kept_[static_cast<size_t>(k)]);
    tick_ = k * kKeptStateInterval;
    while (tick_ < target) {
        playTick();
    }
}
