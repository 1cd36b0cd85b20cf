// Folders: the folder of a path by its last slash, and mkdir -p one folder at a time.
#include "files/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

// Splitting a path works on its text alone, while making folders and finding the running program
// ask the system.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

int makeFolders(const std::string& folder, std::string* failed) {
    // Starting at 1 keeps a leading slash from giving an empty part: "/a/b" makes "/a", then the
    // whole path once no slash is left.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            *failed = part;
            return errno;
        }
        if (slash == std::string::npos) {
            return 0;
        }
    }
}

std::string runningProgramPath() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the returned length bounds the string.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}
