// ViewerClip: E in the replay window saves the last 15 s shown as a video beside the replays, written a
// slice at a time between frames, and a line on the frame says where it went.
#ifndef KICKABOUT_MODES_VIEWERCLIP_H
#define KICKABOUT_MODES_VIEWERCLIP_H

#include <allegro.h>

#include <chrono>
#include <memory>
#include <string>

#include "export/ClipExport.h"
#include "render/ShadowedText.h"
#include "match/TickTime.h"

// The clip E saves: this many ticks of play up to the tick on show.
constexpr int kViewerClipTicks = ticksOfSeconds(15);

class ViewerClip {
public:
    explicit ViewerClip(const Replay& replay) : replay_(replay) {}

    // One window tick: a press of E starts a clip ending at `shownTick`, whose match clock is
    // `shownClock`, unless one is being written; then the clip being written gets its slice.
    void tick(bool clipPressed, int shownTick, int shownClock);
    // The line saying how the clip goes, or where it went, over the frame.
    void drawMessage(BITMAP* frame) const;
    // Writes the rest of a clip being written, when the viewer closes.
    void finish();

private:
    void start(int shownTick, int shownClock);
    void writeSlice(std::chrono::steady_clock::duration budget);
    void tell(const std::string& outcome);

    const Replay& replay_;
    std::unique_ptr<ClipExport> clip_;
    std::string path_;
    std::string message_;
    mutable ShadowedText text_;  // keeps its last picture between frames
};

#endif
