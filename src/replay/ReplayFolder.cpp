// ReplayFolder: the user's data folder for replays, made on demand, and names by date, time and score.
#include "replay/ReplayFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/Folders.h"
#include "replay/ReplayFile.h"
#include "files/TimeStamp.h"

// Two saves in the same second with the same score get "_2", "_3", ... up to this.
static constexpr int kMostNamesTried = 100;

// An unset variable comes back as an empty string, because building a std::string from a null
// pointer is undefined. Callers therefore treat unset and empty alike.
static std::string environment(const char* name) {
    const char* const value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string replayFolder() {
    const std::string data = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME, since it would make the folder
    // depend on the directory the game was started from.
    if (!data.empty() && data[0] == '/') {
        return data + "/kickabout/replays";
    }
    const std::string home = environment("HOME");
    if (home.empty()) {
        return std::string();
    }
    return home + "/.local/share/kickabout/replays";
}

std::string replayFileName(const std::tm& when, int redScore, int blueScore) {
    return timeStamp(when) + "_red-" + std::to_string(redScore) + "_blue-" + std::to_string(blueScore) +
           kReplayExtension;
}

static bool makeFolder(const std::string& folder, std::string* error) {
    std::string failed;
    // The result is 0 or an errno value for strerror, and `failed` names the folder that could not
    // be made. `error` is left alone on success.
    const int cause = makeFolders(folder, &failed);
    if (cause != 0) {
        *error = failed + ": cannot make the folder: " + std::strerror(cause);
    }
    return cause == 0;
}

static bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool makeReplayFolder(std::string* folder, std::string* error) {
    *folder = replayFolder();
    if (folder->empty()) {
        *error = kNoReplayFolder;
        return false;
    }
    return makeFolder(*folder, error);
}

bool saveReplayInFolder(const Replay& replay, const std::tm& when, std::string* path, std::string* error) {
    std::string folder;
    if (!makeReplayFolder(&folder, error)) {
        return false;
    }
    const std::string name = replayFileName(when, replay.redScore, replay.blueScore);
    // sizeof counts the terminating null, hence the - 1: 17 characters come off, leaving
    // "2026-12-16_08-22-19_red-2_blue-1" ready for a "_2" before the extension.
    const std::string stem = name.substr(0, name.size() - (sizeof kReplayExtension - 1));
    *path = folder + "/" + name;
    // writeReplayFile renames over whatever is at the path, so this search is what keeps an
    // earlier replay from being replaced. The plain name is tried first, then "_2" to "_100"; when
    // all 100 are taken, k reaches 101 and the save is refused.
    for (int k = 2; exists(*path); ++k) {
        if (k > kMostNamesTried) {
            *error = *path + ": too many replays of this second";
            return false;
        }
        *path = folder + "/" + stem + "_" + std::to_string(k) + kReplayExtension;
    }
    return writeReplayFile(*path, replay, error);
}
