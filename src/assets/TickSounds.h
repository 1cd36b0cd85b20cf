// TickSounds: the game's sound samples, and the sounds a tick started played through the library after the tick.
#ifndef KICKABOUT_ASSETS_TICKSOUNDS_H
#define KICKABOUT_ASSETS_TICKSOUNDS_H

#include <allegro.h>

#include "match/TickEvents.h"

// Today's loudness: the library's full volume.
inline constexpr int kFullVolume = 255;

// The goal, kick and knock-down samples, by SoundId; a sample that did not load is null.
struct Sounds {
    SAMPLE* samples[kSoundCount] = {};

    Sounds() = default;
    ~Sounds();
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;
};

// Plays once each sound that the tick started, where its sample loaded, at `volume` (0 to 255;
// 0 plays nothing).
void playTickSounds(const Sounds& sounds, const TickEvents& events, int volume = kFullVolume);

#endif
