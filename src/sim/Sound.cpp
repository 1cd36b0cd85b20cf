// Sounds: the World plays the goal, kick and knock-down sounds.
#include "match/World.h"

static constexpr int kFullVolume = 255;
static constexpr int kCentrePan = 128;
// Twice the recorded rate: every sound plays an octave higher than it was recorded.
static constexpr int kDoubleSpeed = 2000;

void World::playSound(int id) const {
    if (id < SoundGoal) {
        id = SoundGoal;
    }
    if (id > SoundKnockdown) {
        id = SoundKnockdown;
    }
    if (sounds[id] != nullptr) {
        play_sample(sounds[id], kFullVolume, kCentrePan, kDoubleSpeed, 0);
    }
}
