// Levels: the knobs of easy, normal (the designed play) and hard.
#include "sim/Levels.h"

static constexpr LevelKnobs kKnobs[] = {
    // chase, pass, shoot, spread, run, re-aim, reach
    {170, 100, 150, 80, 0.9, 6, 12.0},   // easy
    {200, 80, 120, 50, 1.0, 4, 15.0},    // normal: the designed values
    {230, 65, 95, 30, 1.15, 3, 18.0},    // hard
};

const LevelKnobs& knobsOf(Level level) {
    return kKnobs[static_cast<int>(level)];
}
