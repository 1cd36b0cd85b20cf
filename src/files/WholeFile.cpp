// WholeFile: written beside, flushed, renamed over, the folder flushed.
#include "files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/Folders.h"

static bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// 0, or the errno of the first of flushing and closing that failed.
static int syncAndClose(int fd) {
    int cause = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && cause == 0) {
        cause = errno;
    }
    return cause;
}

// The rename is on the disk once the folder is; a failure here leaves the file in place all the same.
static void syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int putWholeFile(const std::string& written, const std::string& path) {
    const int fd = ::open(written.c_str(), O_RDONLY);
    int cause = fd < 0 ? errno : syncAndClose(fd);
    if (cause == 0 && std::rename(written.c_str(), path.c_str()) != 0) {
        cause = errno;
    }
    if (cause != 0) {
        ::unlink(written.c_str());
        return cause;
    }
    syncFolderOf(path);
    return 0;
}

int writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return errno;
    }
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
    int cause = written ? 0 : errno;
    const int closing = syncAndClose(fd);
    if (cause == 0) {
        cause = closing;
    }
    if (cause != 0) {
        ::unlink(temp.c_str());
        return cause;
    }
    return putWholeFile(temp, path);
}
