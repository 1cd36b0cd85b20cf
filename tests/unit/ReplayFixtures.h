// Replay fixtures: headless matches recorded as the game records them, with busy inputs and the state of every tick.
#ifndef KICKABOUT_TESTS_REPLAYFIXTURES_H
#define KICKABOUT_TESTS_REPLAYFIXTURES_H

#include <cstdint>
#include <random>
#include <vector>

#include "match/MatchState.h"
#include "replay/Replay.h"

// Held inputs that change every few ticks, as two busy people's would; with `mouse`, clicks too.
class BusyInputs {
public:
    BusyInputs(unsigned seed, bool mouse) : random_(seed), mouse_(mouse) {}
    TickInput next() {
        if (left_-- <= 0) {
            left_ = static_cast<int>(random_() % 40);
            const uint32_t bits = random_();
            held_ = TickInput();
            SideInput* const sides[] = {&held_.red, &held_.blue};
            for (int side = 0; side < 2; ++side) {
                const uint32_t b = bits >> (side * 8);
                sides[side]->up = (b & 1) != 0;
                sides[side]->down = (b & 2) != 0 && (b & 1) == 0;
                sides[side]->left = (b & 4) != 0;
                sides[side]->right = (b & 8) != 0 && (b & 4) == 0;
                sides[side]->pass = (b & 0x30) == 0x30;
                sides[side]->shoot = (b & 0xC0) == 0xC0;
                sides[side]->switchPlayer = (b & 0x50) == 0x50;
            }
            held_.menuUp = held_.red.up;
            held_.menuDown = held_.red.down;
            held_.menuEnter = (bits >> 16 & 0x1F) == 0;
            if (mouse_ && (bits >> 21 & 7) == 0) {
                held_.mouseLeft = (bits & (1u << 24)) != 0;
                held_.mouseRight = !held_.mouseLeft;
                held_.pointerX = static_cast<double>(random_() % 800) - 400.25;
                held_.pointerY = static_cast<double>(random_() % 600) - 300.5;
            }
        }
        return held_;
    }

private:
    std::mt19937 random_;
    bool mouse_;
    int left_ = 0;
    TickInput held_;
};

struct RecordedMatch {
    Replay replay;
    std::vector<uint64_t> checksums;  // checksums[t]: the state's after play tick t; [0] the start's
};

// Plays `ticks` ticks from menu item `item` on `game` as the window does, recording the play ticks.
inline RecordedMatch recordMatch(Game& game, int item, int ticks, unsigned seed, bool mouse) {
    RecordedMatch match;
    startMatch(game, item);
    ReplayRecorder recorder;
    recorder.begin(game, item);
    MatchState state = game;
    match.checksums.push_back(stateChecksum(state));
    BusyInputs inputs(seed, mouse);
    for (int tick = 1; tick <= ticks && game.screen == Screen::Playing; ++tick) {
        const TickInput input = inputs.next();
        game.update(input);
        recorder.add(input, game);
        state = game;
        match.checksums.push_back(stateChecksum(state));
    }
    match.replay = recorder.finish();
    return match;
}

#endif
