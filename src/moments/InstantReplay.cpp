// InstantReplay: a fixed ring of states, filled by assignment, read back oldest first.
#include "moments/InstantReplay.h"

#include <algorithm>

// Keeps recent states in a ring sized once here, then shows them by moving shown_ from the oldest
// kept to the newest and through a hold.
InstantReplay::InstantReplay() : ring_(kInstantReplayTicks) {}

void InstantReplay::clear() {
    next_ = 0;
    count_ = 0;
    shown_ = -1;
}

void InstantReplay::keep(const MatchState& after) {
    ring_[next_] = after;
    next_ = (next_ + 1) % kInstantReplayTicks;
    count_ = std::min(count_ + 1, kInstantReplayTicks);
}

const MatchState& InstantReplay::at(int index) const {
    // Adding the size keeps the sum from going negative: with 166 kept and next_ at 10, index 0
    // gives slot 10, the oldest.
    return ring_[(next_ - count_ + index + kInstantReplayTicks) % kInstantReplayTicks];
}

bool InstantReplay::start() {
    shown_ = count_ > 0 ? 0 : -1;
    return showing();
}

TickEvents InstantReplay::advance() {
    TickEvents events;
    if (!showing()) {
        return events;
    }
    // With 166 kept, states show up to 165, the goal sounds at 166 and the showing ends at 186.
    shown_ += 1;
    if (shown_ < count_) {
        events = at(shown_).world.events;
    } else if (shown_ == count_) {
        events.soundStarts[SoundGoal] = 1;
    } else if (shown_ >= count_ + kInstantReplayHoldTicks) {
        shown_ = -1;
    }
    return events;
}

const MatchState& InstantReplay::shown() const {
    return at(std::clamp(shown_, 0, count_ - 1));
}
