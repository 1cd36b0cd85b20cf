// Session: one side of an online match: runs every tick itself, sends only its own input, predicts the
// other side's, and rolls back and runs again when a late input differs from the prediction; it ends
// at full time, and holds after a goal while both sides show its instant replay.
#ifndef KICKABOUT_NET_SESSION_H
#define KICKABOUT_NET_SESSION_H

#include <cstdint>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "match/TickTime.h"
#include "match/MatchState.h"
#include "match/TickEvents.h"
#include "moments/GoalShow.h"
#include "net/Transport.h"

// The host steers red, the guest blue.
enum class NetSide { Red, Blue };

// A tick's input is predicted at most this many ticks ahead of the other side's last known input;
// beyond that the session holds the frame.
constexpr int kMaxPrediction = 8;
// A confirmed goal holds the match when its banner is over: no side can have run that far past it.
static_assert(kMaxPrediction < kBannerTicks, "a side could run past the tick a goal holds the match at");
// Confirmed states are compared about once a second.
constexpr int kStepCheckInterval = ticksOfSeconds(1);

// Milliseconds on a clock that only goes forward; the session's is the steady clock.
using MillisecondClock = std::function<int64_t()>;
int64_t steadyMilliseconds();

enum class SessionStatus { Playing, Finished, OutOfStep, OtherLeft, ConnectionLost };

// What one frame did.
struct FrameReport {
    bool advanced = false;  // a new tick was run
    bool stalled = false;   // held: too far ahead of the other side's input (or its first has not come)
    int rolledBack = 0;     // ticks run again because a late input differed
    TickEvents events;      // sounds to play now: each (tick, sound) once
};

struct SessionStats {
    int rollbacks = 0;
    int maxRollback = 0;
    int stalledTicks = 0;  // held once the other side's inputs were flowing
    int startingTicks = 0;  // held at the start, before the other side's first inputs arrived
    int waitedTicks = 0;  // ticks held back to stay in step with a slower clock
    int extraTicks = 0;   // ticks run besides a frame's own to catch up with a faster clock
    int64_t longestSilenceMs = 0;  // the longest time nothing came from the other side
};

// The match as both sides have it: red is the host's input, blue the guest's.
TickInput matchInput(const SideInput& red, const SideInput& blue);

class Session {
public:
    // `game` holds the agreed start state; the session runs it from there.
    Session(Game& game, Transport& transport, NetSide side, int inputDelay,
            MillisecondClock clock = steadyMilliseconds);

    // Reads what has arrived, rolls back if a late input differs, and runs the next tick unless it
    // must wait; `local` is this side's input for tick nextInputTick().
    FrameReport frame(const SideInput& local);
    // The same, asking `localAt` for this side's input of each tick it runs (from nextInputTick() on).
    FrameReport frame(const std::function<SideInput(int)>& localAt);
    int nextInputTick() const { return currentTick_ + 1 + delay_; }

    // Run no tick past `tick`; once both sides have every input up to it the session is Finished. A
    // match also ends at its first confirmed tick on a result screen, whichever comes first.
    void setLastTick(int tick) { lastTick_ = tick; }
    // Instant replays, when both sides show them: the goal of a confirmed tick T holds the match at
    // T + kBannerTicks, as its banner ends, until both sides' replays of it are over. The hold counts
    // as no stall, wait or lag; the inputs sent meanwhile keep the other side hearing this one.
    void holdForReplays(bool both) { replays_ = both; }
    bool holdsForReplays() const { return replays_; }
    // Held after a goal with every input up to the held tick: this side's instant replay plays now,
    // from the confirmed states, until endReplay().
    bool replayDue() const { return holdTick_ != 0 && confirmedTick_ >= holdTick_ && !replayEnded_; }
    // This side's replay ended (`skipped`: its player skipped it, which ends the other side's too).
    // Once the other side's has ended as well, the match goes on.
    void endReplay(bool skipped);
    // This side's replay of the held goal is over and the other side's is not yet: the match waits for
    // its word, a message's crossing.
    bool waitsForOtherReplay() const { return holdTick_ != 0 && replayEnded_; }
    // The other side's player skipped the replay due now.
    bool otherSkipped() const { return holdTick_ != 0 && otherSkippedTick_ == holdTick_; }
    // Told of each tick as it is confirmed, with the state after it, in order.
    void watchConfirmed(std::function<void(int, const MatchState&)> watcher) { confirmedWatcher_ = std::move(watcher); }
    // This side started `ticks` ticks after the other: it runs them at the start, an extra one a frame.
    void catchUp(int ticks) { catchUp_ = std::max(0, std::min(ticks, kMaxPrediction)); }
    // Tells the other side that this one leaves.
    void leave();

    SessionStatus status() const { return status_; }
    int currentTick() const { return currentTick_; }
    int confirmedTick() const { return confirmedTick_; }
    int outOfStepTick() const { return outOfStepTick_; }
    const SessionStats& stats() const { return stats_; }
    // While the other side has been silent for kInterruptedAfterMs or more: the whole seconds left
    // before this side gives up (at least 1); 0 otherwise.
    int interruptedSecondsLeft() const;
    // The inputs of tick 1..confirmedTick() as both sides played them.
    TickInput confirmedInput(int tick) const;
    const MatchState& startState() const { return start_; }

private:
    static constexpr int kRing = kMaxPrediction + 2;

    void advance(const std::function<SideInput(int)>& localAt, FrameReport* report);
    void runNext(const std::function<SideInput(int)>& localAt, FrameReport* report);
    void readMessages(int64_t heardAt);
    void watchSilence();
    void takeInputs(const Message& message);
    void takeChecksum(uint32_t tick, uint64_t checksum);
    void takeLeave(const Message& message);
    void takeReplayOver(const Message& message);
    void confirmTick(int tick);
    void resume();
    bool held() const { return holdTick_ != 0 && currentTick_ >= holdTick_; }
    int lastTick() const;
    bool atLastTick() const { return lastTick() != 0 && currentTick_ >= lastTick(); }
    void rollBack(FrameReport* report);
    void runTick(int tick, FrameReport* report);
    void measureLead();
    bool shouldWait();
    bool shouldRunExtra();
    void confirm();
    void checkFinished();
    void sendInputs();
    void stopOutOfStep(int tick);
    // One side's checksum of a tick meets the other side's: equal, both are done; different, the games
    // no longer agree; not there yet, it waits among `waiting` (the oldest dropped past a bound).
    void compareChecksum(int tick, uint64_t checksum, std::map<int, uint64_t>* waiting, std::map<int, uint64_t>* others);
    SideInput remoteAt(int tick) const;

    Game& game_;
    Transport& transport_;
    const NetSide side_;
    const int delay_;
    const MillisecondClock clock_;
    int64_t lastHeardMs_;
    int64_t lastFrameMs_;
    int64_t silenceMs_ = 0;
    MatchState start_;
    int currentTick_ = 0;
    int confirmedTick_ = 0;
    int lastTick_ = 0;  // 0: no end
    int fullTimeTick_ = 0;  // the first confirmed tick on a result screen; 0 before
    bool replays_ = false;
    int confirmedGoals_ = 0;  // both sides' goals as the last confirmed tick left them
    int holdTick_ = 0;        // the tick a confirmed goal holds the match at; 0 while none does
    bool replayEnded_ = false;  // this side's replay of that goal is over
    int otherEndedTick_ = 0;    // the held tick of the other side's last replay that ended
    int otherSkippedTick_ = 0;  // ...and of the last one its player skipped
    std::function<void(int, const MatchState&)> confirmedWatcher_;
    SessionStatus status_ = SessionStatus::Playing;
    int outOfStepTick_ = 0;
    // Inputs by tick, index 0 unused. Local ones are known up to currentTick_ + delay_.
    std::vector<SideInput> localInputs_;
    std::vector<SideInput> remoteInputs_;
    int remoteKnown_ = 0;   // the other side's inputs are known for every tick up to here
    int remoteAck_ = 0;     // the other side has all of ours up to here
    bool remoteFinished_ = false;
    int firstMismatch_ = 0;  // the earliest run tick whose predicted input proved wrong; 0 for none
    std::vector<SideInput> usedRemote_;  // what each run tick took for the other side's input
    MatchState saved_[kRing];            // the state after tick t at t % kRing
    uint8_t soundsPlayed_[kRing] = {};   // the sounds of tick t already played, one bit per sound
    bool heard_ = false;  // an input message of the other side's has arrived
    int remoteTickSeen_ = 0;
    int remoteAdvantage_ = 0;
    double averagedLead_ = 0;  // how many ticks this side runs ahead of the other, averaged
    double averagedTrip_ = 0;  // how many ticks a message takes from one side to the other, averaged
    int framesSincePace_ = 0;
    int catchUp_ = 0;
    std::map<int, uint64_t> localChecksums_;
    std::map<int, uint64_t> remoteChecksums_;
    SessionStats stats_;
};

#endif
