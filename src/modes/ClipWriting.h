// ClipWriting: a clip written a slice at a time between a screen's ticks, and the line saying how it goes
// or where it went; the replay viewer's clip and the replays screen's share it.
#ifndef KICKABOUT_MODES_CLIPWRITING_H
#define KICKABOUT_MODES_CLIPWRITING_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "export/ClipExport.h"

class ClipWriting {
public:
    // `echo`: every outcome goes to standard output too, for whoever started the game from a terminal;
    // `assetRoot`: the folder holding "data" the clips' pictures and sounds are read from.
    ClipWriting(bool echo, std::string assetRoot) : echo_(echo), assetRoot_(std::move(assetRoot)) {}

    bool busy() const { return clip_ != nullptr; }
    // Starts writing `ranges` of `replay` to `path`; `what` names the clip in the line ("a clip").
    void start(const Replay& replay, std::vector<ClipRange> ranges, const std::string& path, const std::string& what);
    // A clip that could not even start.
    void refuse(const std::string& error);
    // One tick's slice of the clip being written.
    void step();
    // Writes the rest of the clip being written.
    void finish();
    // How the clip goes, or where it went; empty before the first.
    const std::string& message() const { return message_; }

private:
    void writeSlice(std::chrono::steady_clock::duration budget);
    void tell(const std::string& outcome);

    const bool echo_;
    const std::string assetRoot_;
    std::unique_ptr<ClipExport> clip_;
    std::string path_;
    std::string what_;
    std::string message_;
};

#endif
