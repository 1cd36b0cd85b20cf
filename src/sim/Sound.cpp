// Sounds: the World notes the goal, kick and knock-down sounds that a tick starts.
#include "match/World.h"

void World::playSound(int id) {
    if (id < SoundGoal) {
        id = SoundGoal;
    }
    if (id > SoundKnockdown) {
        id = SoundKnockdown;
    }
    events.soundStarts[id] += 1;
}
