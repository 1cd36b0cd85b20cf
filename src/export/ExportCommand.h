// ExportCommand: a replay, or the part of it asked for, written as a video file from the command line.
#ifndef KICKABOUT_EXPORT_EXPORTCOMMAND_H
#define KICKABOUT_EXPORT_EXPORTCOMMAND_H

#include <optional>
#include <string>

#include "export/ClipExport.h"

struct ExportRequest {
    std::string replayFile;
    std::string videoFile;
    std::optional<int> from;  // clock values as parseShownClock gives them
    std::optional<int> to;
    bool highlights = false;
    int scale = kDefaultClipScale;
    bool whistles = true;  // none with --classic
    std::string assetRoot;  // the folder holding "data", as loadPictures takes it
};

// Writes the clip, with a progress line on standard error when that is a terminal. Returns the exit
// status: 0, or 1 after one line naming the fault. Needs the library started.
int exportClip(const ExportRequest& request);

#endif
