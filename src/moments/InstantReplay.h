// InstantReplay: the last seconds of play kept as the match's own states, and shown again after a goal.
#ifndef KICKABOUT_MOMENTS_INSTANTREPLAY_H
#define KICKABOUT_MOMENTS_INSTANTREPLAY_H

#include <vector>

#include "match/MatchState.h"
#include "match/TickEvents.h"

// About five seconds of play are kept, and the last of them held a little as the ball crosses the line.
constexpr int kInstantReplayTicks = 166;
constexpr int kInstantReplayHoldTicks = 20;

// A ring of the states after the last play ticks. Showing them is drawing them one a tick: nothing is
// simulated again and the match itself is never touched.
class InstantReplay {
public:
    InstantReplay();

    // Forgets what was kept: a new match, or the kickoff after a goal that was shown.
    void clear();
    // The state after a play tick; the oldest kept one goes once the ring is full.
    void keep(const MatchState& after);
    int kept() const { return count_; }

    // Starts showing what was kept, from the oldest; false when nothing was.
    bool start();
    bool showing() const { return shown_ >= 0; }
    // One tick of the showing: the next state, or the last held; returns the sounds its tick started
    // (the goal's sound as the hold begins). Ends the showing after the hold.
    TickEvents advance();
    // The state on show.
    const MatchState& shown() const;

private:
    const MatchState& at(int index) const;

    std::vector<MatchState> ring_;
    int next_ = 0;    // the slot the next kept state goes to
    int count_ = 0;   // how many are kept
    int shown_ = -1;  // the showing's tick, from 0; -1 when not showing
};

#endif
