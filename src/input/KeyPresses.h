// KeyPresses: every key going down, counted from the keyboard's own events between two readings.
#ifndef KICKABOUT_INPUT_KEYPRESSES_H
#define KICKABOUT_INPUT_KEYPRESSES_H

#include <allegro.h>

#include <array>
#include <cstdint>

// How many times each key (by the library's key code) went down between two readings.
using KeyPressCounts = std::array<std::uint8_t, KEY_MAX>;

// Counting starts: the keyboard's handler reports each event here from now on. Needs the keyboard installed.
void startCountingKeyPresses();
// Counting stops; readings take presses from the held keys again, as without a keyboard.
void stopCountingKeyPresses();
bool countingKeyPresses();
// One event of the keyboard, as its handler gives it: the key code, with bit 7 set on its release.
// A key repeating while held reports no new press. Runs in the library's input thread: lock-free.
void noteKeyEvent(int scancode);
// The presses since the last taking, and none left behind.
KeyPressCounts takeKeyPresses();

#endif
