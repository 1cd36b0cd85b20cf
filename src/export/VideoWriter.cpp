// VideoWriter: the video module loaded once, on the first clip.
#include "export/VideoWriter.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>

#include "files/Folders.h"

#ifndef KICKABOUT_RELATIVE_MODULE_DIR
#define KICKABOUT_RELATIVE_MODULE_DIR ""
#endif

// Beside the running program (the build folder), else in the installed library folder relative to it.
static std::string videoModulePath() {
    const std::string folder = folderOf(runningProgramPath()) + "/";
    const std::string beside = folder + kVideoModuleFile;
    struct stat info {};
    if (stat(beside.c_str(), &info) == 0 || std::string(KICKABOUT_RELATIVE_MODULE_DIR).empty()) {
        return beside;
    }
    return folder + KICKABOUT_RELATIVE_MODULE_DIR + "/" + kVideoModuleFile;
}

// The module's entry, or null with `error` set; the module stays loaded for the rest of the run.
static NewVideoWriter loadVideoModule(std::string* error) {
    void* const module = dlopen(videoModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        *error = std::string("no video module: ") + dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<NewVideoWriter>(dlsym(module, kVideoModuleEntry));
    if (entry == nullptr) {
        *error = std::string("the video module has no ") + kVideoModuleEntry;
    }
    return entry;
}

bool hasVideoFileEnding(const std::string& path) {
    const size_t length = sizeof kVideoFileEnding - 1;
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, kVideoFileEnding) == 0;
}

std::unique_ptr<VideoWriter> newVideoWriter(std::string* error) {
    static std::string loadError;
    static const NewVideoWriter entry = loadVideoModule(&loadError);
    if (entry == nullptr) {
        *error = loadError;
        return nullptr;
    }
    return std::unique_ptr<VideoWriter>(entry());
}
