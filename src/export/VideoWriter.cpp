// VideoWriter: the video module loaded once, on the first clip.
#include "export/VideoWriter.h"

#include <dlfcn.h>
#include <strings.h>

// The module's entry, or null with `error` set; the module stays loaded for the rest of the run.
static NewVideoWriter loadVideoModule(std::string* error) {
    void* const module = dlopen(kVideoModuleFile, RTLD_NOW | RTLD_LOCAL);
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
