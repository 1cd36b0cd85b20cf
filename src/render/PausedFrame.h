// PausedFrame: the frame of a paused match, dimmed, with PAUSED over it in the score line's colours.
#ifndef KICKABOUT_RENDER_PAUSEDFRAME_H
#define KICKABOUT_RENDER_PAUSEDFRAME_H

#include <allegro.h>

#include "render/ShadowedText.h"

// PAUSED and the line below it, drawn once and kept by whoever shows them.
class PausedOverlay {
public:
    PausedOverlay() = default;
    ~PausedOverlay();
    PausedOverlay(const PausedOverlay&) = delete;
    PausedOverlay& operator=(const PausedOverlay&) = delete;

    // Halves every colour of the 16-bit frame and writes PAUSED large in its middle, with a line below
    // saying how to go on.
    void draw(BITMAP* frame);

private:
    // PAUSED in the score line's style, small, for the frame's colour depth.
    BITMAP* word(int depth);

    BITMAP* word_ = nullptr;
    ShadowedText wordText_;
    ShadowedText hint_;
};

// Halves every colour of a 16-bit frame; other depths are left as they are.
void dimFrame(BITMAP* frame);

#endif
