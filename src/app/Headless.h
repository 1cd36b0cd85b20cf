// Headless: the library without a window, for tests and tools that run the game's code.
#ifndef KICKABOUT_APP_HEADLESS_H
#define KICKABOUT_APP_HEADLESS_H

// Starts the library with no system driver at the frame's 16 bits per pixel.
// Returns false if the library cannot start. Safe to call more than once.
bool startHeadless();

#endif
