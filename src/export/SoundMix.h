// SoundMix: the game's samples mixed into one mono track, each started at the tick that started it.
#ifndef KICKABOUT_EXPORT_SOUNDMIX_H
#define KICKABOUT_EXPORT_SOUNDMIX_H

#include <allegro.h>

#include <vector>

#include "match/TickEvents.h"

// The track's rate: the samples' 22050 Hz played an octave up, as the game plays them.
constexpr int kMixRate = 44100;

class SoundMix {
public:
    // `sounds` are the match's samples by SoundId; a null one, or one that cannot be played through, stays silent.
    explicit SoundMix(SAMPLE* const* sounds);

    // Starts the sounds the tick started and appends the tick's share of the track (30 ms) to `out`,
    // as samples from -1 to 1.
    void tick(const TickEvents& events, std::vector<float>* out);

private:
    struct Voice {
        const SAMPLE* sample;
        double position;  // in the sample's own frames
    };
    double nextValue(Voice* voice) const;

    SAMPLE* sounds_[kSoundCount];
    std::vector<Voice> voices_;
};

#endif
