// ReplayList: the replay files of a folder, newest first, each with its header or what is wrong with it.
#ifndef KICKABOUT_MODES_REPLAYLIST_H
#define KICKABOUT_MODES_REPLAYLIST_H

#include <cstddef>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

// At most this many replays are listed, the newest.
constexpr size_t kMostListedReplays = 1000;

struct ListedReplay {
    std::string path;
    std::string name;   // the file's name in the folder
    std::string saved;  // "2026-12-16 08:22:19": the date in the name, else the file's last change (local time)
    bool readable = false;
    ReplayHeader header;  // when readable
    std::string problem;  // when not: what is wrong with it, in a few words
};

struct ReplayList {
    std::vector<ListedReplay> replays;  // newest first
    int older = 0;                      // replays past the most listed, not read
    std::string problem;                // why the folder cannot be listed; empty when it was, or is missing
};

// Lists the files whose names end as the game names replays, reading only the headers of those listed.
// A missing folder lists nothing and is no problem: no replay was saved yet.
ReplayList listReplays(const std::string& folder, size_t most = kMostListedReplays);

#endif
