// CupFile: the cup's file in the data folder, read with every check, kept aside when damaged, written whole.
#include "cup/CupFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/Folders.h"
#include "files/OneLine.h"
#include "files/WholeFile.h"

// A cup's file is a few hundred bytes; anything far larger is not one, and is not read into memory.
static constexpr long kLargestCupFile = 4096;
static constexpr int kKeptDamagedFiles = 99;

std::string cupFilePath() {
    const char* const data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') {
        return std::string(data) + "/kickabout/cup.cfg";
    }
    const char* const home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return std::string();
    }
    return std::string(home) + "/.local/share/kickabout/cup.cfg";
}

// The file's text, or why it cannot be read as a cup's; `missing` when there is no file at all.
static std::string readText(const std::string& path, std::string* text, bool* missing) {
    struct stat info {};
    *missing = false;
    if (stat(path.c_str(), &info) != 0) {
        *missing = errno == ENOENT;
        return std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a file";
    }
    if (info.st_size > kLargestCupFile) {
        return "larger than " + std::to_string(kLargestCupFile) + " bytes";
    }
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    text->assign(static_cast<size_t>(info.st_size), '\0');
    text->resize(std::fread(text->data(), 1, text->size(), file));
    std::fclose(file);
    return "";
}

// Moves the file to the first free name beside it; the name it went to, or "" with `error` set.
static std::string keepAside(const std::string& path, std::string* error) {
    for (int k = 1; k <= kKeptDamagedFiles; ++k) {
        const std::string kept = path + ".damaged" + (k == 1 ? "" : "-" + std::to_string(k));
        struct stat info {};
        if (stat(kept.c_str(), &info) == 0) {
            continue;
        }
        if (std::rename(path.c_str(), kept.c_str()) != 0) {
            *error = "cannot keep it as " + kept + ": " + std::strerror(errno);
            return "";
        }
        return kept;
    }
    *error = "cannot keep it: " + std::to_string(kKeptDamagedFiles) + " damaged cups are kept beside it";
    return "";
}

CupRead readCupFile(const std::string& path) {
    CupRead read;
    std::string text;
    bool missing = false;
    std::string problem = readText(path, &text, &missing);
    if (missing) {
        return read;
    }
    if (problem.empty() && cupOfText(text, &read.cup, &problem)) {
        read.kind = CupRead::Kind::Resumed;
        return read;
    }
    read.kind = CupRead::Kind::Damaged;
    std::string error;
    const std::string kept = keepAside(path, &error);
    read.problem = oneLine(path + " is damaged (" + problem + "); " + (kept.empty() ? error : "kept as " + kept));
    return read;
}

bool writeCupFile(const std::string& path, const Cup& cup, std::string* error) {
    std::string failed;
    const int made = makeFolders(folderOf(path), &failed);
    if (made != 0) {
        *error = "cannot create " + failed + ": " + std::strerror(made);
        return false;
    }
    const std::string text = cupText(cup);
    const int cause = writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    if (cause != 0) {
        *error = "cannot write " + path + ": " + std::strerror(cause);
        return false;
    }
    return true;
}
