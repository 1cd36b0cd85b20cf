// ReplayList: the folder's names read once and sorted by date, then the headers of the newest read.
#include "modes/ReplayList.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "replay/ReplayFolder.h"
#include "files/TimeStamp.h"


static bool isReplayName(const std::string& name) {
    const size_t ending = sizeof kReplayExtension - 1;
    return name.size() > ending && name.compare(name.size() - ending, ending, kReplayExtension) == 0;
}

// The date the name starts with as a list shows it, or empty when it starts with none.
static std::string dateInName(const std::string& name) {
    const std::optional<std::tm> when = stampAtStart(name);
    return when ? shownDate(*when) : std::string();
}

// The file's last change in the same form, or empty when the file is gone.
static std::string lastChange(const std::string& path) {
    struct stat info;
    std::tm when{};
    if (::stat(path.c_str(), &info) != 0 || localtime_r(&info.st_mtime, &when) == nullptr) {
        return std::string();
    }
    return shownDate(when);
}

// Every replay's name in the folder, with its date; nothing read from the files yet.
static std::vector<ListedReplay> replayNames(DIR* dir, const std::string& folder) {
    std::vector<ListedReplay> found;
    while (const dirent* const entry = ::readdir(dir)) {
        ListedReplay replay;
        replay.name = entry->d_name;
        if (!isReplayName(replay.name)) {
            continue;
        }
        replay.path = folder + "/" + replay.name;
        replay.saved = dateInName(replay.name);
        if (replay.saved.empty()) {
            replay.saved = lastChange(replay.path);
        }
        found.push_back(std::move(replay));
    }
    return found;
}

static bool newerFirst(const ListedReplay& a, const ListedReplay& b) {
    return a.saved != b.saved ? a.saved > b.saved : a.name > b.name;
}

static std::string folderProblem(const std::string& folder, int cause) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        return folder + " is a file, not a folder";
    }
    return "cannot read " + folder + ": " + std::strerror(cause);
}

ReplayList listReplays(const std::string& folder, size_t most) {
    ReplayList list;
    if (folder.empty()) {
        list.problem = kNoReplayFolder;
        return list;
    }
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        if (errno != ENOENT) {
            list.problem = folderProblem(folder, errno);
        }
        return list;
    }
    list.replays = replayNames(dir, folder);
    ::closedir(dir);
    std::sort(list.replays.begin(), list.replays.end(), newerFirst);
    if (list.replays.size() > most) {
        list.older = static_cast<int>(list.replays.size() - most);
        list.replays.resize(most);
    }
    for (ListedReplay& replay : list.replays) {
        replay.readable = readReplayHeader(replay.path, &replay.header, &replay.problem);
    }
    return list;
}
