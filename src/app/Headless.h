// Headless: the library without a window, for tests and tools that run the game's code.
#ifndef KICKABOUT_APP_HEADLESS_H
#define KICKABOUT_APP_HEADLESS_H

// Starts the library with no system driver at 16 bits per pixel, and makes SCREEN_W and
// SCREEN_H read 800 by 600 so that the camera's back buffer is the window's size.
// Returns false if the library cannot start. Safe to call more than once.
bool startHeadless();

#endif
