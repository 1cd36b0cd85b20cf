// TickSounds: the sounds a tick started, played through the library after the tick.
#ifndef KICKABOUT_APP_TICKSOUNDS_H
#define KICKABOUT_APP_TICKSOUNDS_H

#include "match/World.h"

// Today's loudness: the library's full volume.
inline constexpr int kFullVolume = 255;

// Plays once each sound that the tick started, where its sample loaded, at `volume` (0 to 255;
// 0 plays nothing).
void playTickSounds(const World& world, const TickEvents& events, int volume = kFullVolume);

#endif
