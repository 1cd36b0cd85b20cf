// TickSounds: the sounds a tick started, played through the library after the tick.
#ifndef KICKABOUT_APP_TICKSOUNDS_H
#define KICKABOUT_APP_TICKSOUNDS_H

#include "match/World.h"

// Plays once each sound that the tick started, where its sample loaded.
void playTickSounds(const World& world, const TickEvents& events);

#endif
