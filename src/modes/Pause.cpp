// Pause: the pause key's presses toggle the pause during play; Escape and leaving play end it.
#include "modes/Pause.h"

bool Pause::tickRuns(int pausePresses, const TickInput& input, bool playing) {
    if (!playing || input.escape) {
        standing = false;
        return true;
    }
    if (pausePresses % 2 != 0) {
        standing = !standing;
    }
    return !standing;
}
