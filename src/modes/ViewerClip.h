// ViewerClip: E in the replay window saves the last seconds shown as a video beside the replays, written a
// slice at a time between frames, and a line on the frame says where it went.
#ifndef KICKABOUT_MODES_VIEWERCLIP_H
#define KICKABOUT_MODES_VIEWERCLIP_H

#include <allegro.h>

#include <string>

#include "modes/ClipWriting.h"
#include "render/ShadowedText.h"
#include "match/TickTime.h"

// The clip E saves: this many seconds, and ticks, of play up to the tick on show.
constexpr int kViewerClipSeconds = 15;
constexpr int kViewerClipTicks = ticksOfSeconds(kViewerClipSeconds);

class ViewerClip {
public:
    // The clip's pictures and sounds are read from `assetRoot`, the folder holding "data".
    ViewerClip(const Replay& replay, const std::string& assetRoot) : replay_(replay), writing_(true, assetRoot) {}

    // One window tick: a press of E starts a clip ending at `shownTick`, whose match clock is
    // `shownClock` as the score line shows it, unless one is being written; then the clip being written
    // gets its slice.
    void tick(bool clipPressed, int shownTick, int shownClock);
    // The line saying how the clip goes, or where it went, over the frame.
    void drawMessage(BITMAP* frame) const;
    // Writes the rest of a clip being written, when the viewer closes.
    void finish();

private:
    void start(int shownTick, int shownClock);

    const Replay& replay_;
    ClipWriting writing_;
    mutable ShadowedText text_;  // keeps its last picture between frames
};

#endif
