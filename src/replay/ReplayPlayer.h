// ReplayPlayer: watching a replay on a game: play, pause, speed, seeking through kept states, and its checksums.
#ifndef KICKABOUT_REPLAY_REPLAYPLAYER_H
#define KICKABOUT_REPLAY_REPLAYPLAYER_H

#include <string>
#include <vector>

#include "match/MatchState.h"
#include "match/TickEvents.h"
#include "replay/Replay.h"

// A state is kept every this many play ticks, so a seek is one restore and fewer ticks than this.
constexpr int kKeptStateInterval = 300;
// A speed: this many play ticks every so many frames.
struct ReplaySpeed {
    int ticks;
    int frames;
};
// The speeds, slowest first: a quarter, a half, then 1, 2, 4 and 8 play ticks a frame.
constexpr ReplaySpeed kReplaySpeeds[] = {{1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}, {8, 1}};
// Where the player starts: x1.
constexpr int kNormalSpeed = 2;

// "x1/4" for a quarter, "x8" for 8 play ticks a frame.
std::string speedText(const ReplaySpeed& speed);
// The slowest to the fastest: "x1/4 to x8".
std::string speedRangeText();

class ReplayPlayer {
public:
    // Puts `game` at the replay's kickoff (tick 0), playing at x1. `replay` must outlive the player.
    ReplayPlayer(Game& game, const Replay& replay);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Play ticks done: 0 at the kickoff, lastTick() at the end.
    int tick() const { return tick_; }
    int lastTick() const { return replay_.ticks(); }
    // The tick, once play or a seek has passed it, whose state differs from the recorded one (its
    // checksum differs, the match left play before its last tick, or the last tick's score is not the
    // recorded one), or -1. Play stops there:
    // nothing after it is the recorded match.
    int outOfStepTick() const { return outOfStep_; }
    int endTick() const { return outOfStep_ >= 0 ? outOfStep_ : lastTick(); }
    bool atEnd() const { return tick_ == endTick(); }
    // Play has reached the last tick, in step as far as the replay can tell.
    bool playedThrough() const { return outOfStep_ < 0 && atEnd(); }
    // Play has passed every kept checksum, all equal, and reached the last tick. A replay from
    // version 1.0 has no checksums this build can compute, so it plays through unverified.
    bool verified() const { return playedThrough() && !replay_.version10; }
    // Play has reached the tick where the replay went out of step.
    bool showsOutOfStep() const { return outOfStep_ >= 0 && atEnd(); }
    // Play ticks in each frame that plays; slow motion plays one tick in some frames only.
    int speed() const { return kReplaySpeeds[speedIndex_].ticks; }
    bool slowMotion() const { return kReplaySpeeds[speedIndex_].frames > 1; }
    // "x1/4", "x1/2", "x1" ... "x8".
    std::string speedText() const { return ::speedText(kReplaySpeeds[speedIndex_]); }
    bool paused() const { return paused_; }

    // One frame: `speed()` play ticks unless paused, at the end, or in slow motion between the frames that
    // play. Returns the sounds they started, at x1 and slower only.
    TickEvents frame();
    void togglePause() { paused_ = !paused_; }
    void faster();
    void slower();
    // Goes to the tick, held within 0..endTick(): one kept state restored and fewer than
    // kKeptStateInterval ticks played, except past the furthest tick reached so far, which is played to.
    void seek(int tick);
    void seekBy(int ticks) { seek(tick_ + ticks); }

private:
    TickEvents playTick();
    void checkNewTick();

    Game& game_;
    const Replay& replay_;
    std::vector<MatchState> kept_;  // kept_[k]: the state after k * kKeptStateInterval ticks
    MatchState scratch_;            // a new tick's state, where it is kept or checked (a new value seeds its generator)
    std::vector<std::pair<int, uint64_t>>::const_iterator nextChecksum_;
    int tick_ = 0;
    int furthest_ = 0;  // every tick up to here has been played, checked and its state kept
    int outOfStep_ = -1;
    int speedIndex_ = kNormalSpeed;
    int framesWaited_ = 0;  // in slow motion, since the last frame that played
    bool paused_ = false;
};

#endif
