// Replay: a match as its start state and the inputs of its play ticks, and the recorder that keeps one.
#ifndef KICKABOUT_REPLAY_REPLAY_H
#define KICKABOUT_REPLAY_REPLAY_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "match/MatchState.h"
#include "match/TickInput.h"

// A match can be this many play ticks long at most in a replay (a golden goal has no end; a file has).
constexpr int kMaxReplayTicks = 1 << 20;
// The recorder keeps the state's checksum after every this many play ticks, and after the last.
constexpr int kChecksumInterval = 300;

// Tick 0 is `start`, the state right after the tick that chose the menu item (screen Playing,
// kickoff about to begin); inputs[t - 1] is the input of play tick t. A play tick is a tick that
// began in play and did not leave it with Escape; the last one may end on a result screen.
struct Replay {
    std::string gameVersion = KICKABOUT_VERSION;
    uint64_t rulesDigest = 0;
    int menuItem = kFirstMenuItem;
    MatchState start = MatchState();
    std::vector<TickInput> inputs;
    int redScore = 0;  // after the last tick
    int blueScore = 0;
    // (play tick, stateChecksum after it): ticks ascending, the last one the last tick.
    std::vector<std::pair<int, uint64_t>> checksums;
    // Written by version 1.0: its pointer is in frame pixels, read through the camera each tick found,
    // and its checksums were of a state this build no longer keeps (camera and draw list), so it has none.
    bool version10 = false;

    int ticks() const { return static_cast<int>(inputs.size()); }
};

// What the viewer and the tools say of a replay from version 1.0.
constexpr char kVersion10Note[] =
    "a replay from version 1.0: it plays to its end, checked only by its final score, as its checksums were "
    "of the camera and the draw list too";

// The input of play tick `index` + 1, for the game as it is before that tick: the pointer on the pitch.
TickInput replayInput(const Replay& replay, int index, const Game& before);

class ReplayRecorder {
public:
    // Starts a recording from the game as it is right after the tick that started its match.
    void begin(const MatchState& start, int menuItem);
    // One play tick: its input and the game after it. Ticks past kMaxReplayTicks are not kept.
    void add(const TickInput& input, const Game& after);
    // The match recorded so far; may be called at any time, and again.
    Replay finish() const;
    int ticks() const { return replay_.ticks(); }

private:
    bool started_ = false;
    Replay replay_;
    MatchState last_ = MatchState();  // the state after the last kept tick
};

#endif
