// TickSounds: the goal, kick and knock-down samples played at the chosen volume, centred, an octave up.
#include "assets/TickSounds.h"

static constexpr int kCentrePan = 128;
// Twice the recorded rate: every sound plays an octave higher than it was recorded.
static constexpr int kDoubleSpeed = 2000;

Sounds::~Sounds() {
    for (SAMPLE* const sample : samples) {
        if (sample != nullptr) {
            destroy_sample(sample);
        }
    }
}

void playTickSounds(const Sounds& sounds, const TickEvents& events, int volume) {
    if (volume <= 0) {
        return;
    }
    for (int id = 0; id < kSoundCount; ++id) {
        if (events.started(id) && sounds.samples[id] != nullptr) {
            play_sample(sounds.samples[id], volume, kCentrePan, kDoubleSpeed, 0);
        }
    }
}
