// Pause: the pause key's presses toggle the pause during play; Escape and leaving play end it.
#include "modes/Pause.h"

bool Pause::tickRuns(bool pausePressed, const TickInput& input, bool playing) {
    if (!playing || input.escape) {
        standing = false;
        return true;
    }
    if (pausePressed) {
        standing = !standing;
    }
    return !standing;
}
