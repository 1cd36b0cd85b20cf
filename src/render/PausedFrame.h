// PausedFrame: the frame of a paused match, dimmed, with PAUSED over it in the score line's colours.
#ifndef KICKABOUT_RENDER_PAUSEDFRAME_H
#define KICKABOUT_RENDER_PAUSEDFRAME_H

#include <allegro.h>

// Halves every colour of the 16-bit frame and writes PAUSED large in its middle, with a line below
// saying how to go on.
void drawPausedOverlay(BITMAP* frame);

#endif
