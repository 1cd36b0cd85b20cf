// Pause: the pause key's presses toggle the pause during play; Escape and leaving play end it.
#include "app/Pause.h"

bool Pause::tickRuns(bool pauseKeyHeld, const TickInput& input, bool playing) {
    const bool pressed = pauseKey.pressed(pauseKeyHeld);
    if (!playing || input.escape) {
        standing = false;
        return true;
    }
    if (pressed) {
        standing = !standing;
    }
    return !standing;
}
