// Replay: the input of a replay's tick, and the recorder, which keeps a match's inputs and the checksums of its state as it is played.
#include "replay/Replay.h"

#include "camera/Camera.h"

// Supplies the inputs of a replay being played back, and builds a replay while a match is played.
// begin() has to come before add(), which drops ticks until then; finish() works on a copy, so
// recording can go on after it. An old replay's pointer is converted just for ticks with a mouse
// button held, through the camera as it was before that tick.
TickInput replayInput(const Replay& replay, int index, const Game& before) {
    TickInput input = replay.inputs[static_cast<size_t>(index)];
    if (replay.version10 && (input.mouseLeft || input.mouseRight)) {
        Vector pixel;
        pixel.x = input.pointerX;
        pixel.y = input.pointerY;
        const Vector point = Camera::following(before.prevBallPos).screenToWorld(pixel);
        input.pointerX = point.x;
        input.pointerY = point.y;
    }
    return input;
}

void ReplayRecorder::begin(const MatchState& start, int menuItem) {
    replay_ = Replay();
    replay_.rulesDigest = rulesDigest();
    replay_.menuItem = menuItem;
    replay_.start = start;
    last_ = start;
    started_ = true;
}

void ReplayRecorder::add(const TickInput& input, const Game& after) {
    if (!started_ || replay_.ticks() >= kMaxReplayTicks) {
        return;
    }
    replay_.inputs.push_back(input);
    last_ = after;
    if (replay_.ticks() % kChecksumInterval == 0) {
        replay_.checksums.emplace_back(replay_.ticks(), stateChecksum(last_));
    }
}

Replay ReplayRecorder::finish() const {
    Replay replay = replay_;
    replay.redScore = last_.world.redScore;
    replay.blueScore = last_.world.blueScore;
    const int last = replay.ticks();
    // A match of 650 ticks has checksums at 300 and 600 and gains one at 650 here; one of 600
    // ticks gains none.
    if (last > 0 && (replay.checksums.empty() || replay.checksums.back().first != last)) {
        replay.checksums.emplace_back(last, stateChecksum(last_));
    }
    return replay;
}
