// TickSounds: the goal, kick and knock-down samples played at the chosen volume, centred, an octave up.
#include "app/TickSounds.h"

static constexpr int kCentrePan = 128;
// Twice the recorded rate: every sound plays an octave higher than it was recorded.
static constexpr int kDoubleSpeed = 2000;

void playTickSounds(const World& world, const TickEvents& events, int volume) {
    if (volume <= 0) {
        return;
    }
    for (int id = 0; id < kSoundCount; ++id) {
        if (events.started(id) && world.sounds[id] != nullptr) {
            play_sample(world.sounds[id], volume, kCentrePan, kDoubleSpeed, 0);
        }
    }
}
