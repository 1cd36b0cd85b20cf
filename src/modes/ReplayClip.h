// ReplayClip: E on a replay in the list saves its goals, or its last 15 s when it has none, as a video
// beside it, written a slice at a time between ticks, with a line saying how it goes.
#ifndef KICKABOUT_MODES_REPLAYCLIP_H
#define KICKABOUT_MODES_REPLAYCLIP_H

#include <string>

#include "modes/ClipWriting.h"

class ReplayClip {
public:
    // The clips' pictures and sounds are read from `assetRoot`, the folder holding "data".
    explicit ReplayClip(const std::string& assetRoot) : writing_(false, assetRoot) {}
    bool busy() const { return writing_.busy(); }
    // Reads the whole replay and starts its clip; what cannot be read or written goes to the line.
    void start(const std::string& replayPath);
    // One tick's slice of the clip being written.
    void step() { writing_.step(); }
    // Writes the rest of the clip being written.
    void finish() { writing_.finish(); }
    // How the clip goes, or where it went; empty before the first.
    const std::string& message() const { return writing_.message(); }

private:
    ClipWriting writing_;
};

#endif
