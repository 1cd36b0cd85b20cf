// FuzzSupport: the headless library and pictures, scratch files, checked drawing and the targets' list.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FuzzTarget.h"
#include "app/Headless.h"
#include "assets/Assets.h"
#include "match/MatchState.h"
#include "render/MenuEntries.h"
#include "render/ViewState.h"

// Gives the fuzz targets a check that aborts under libFuzzer and throws elsewhere, a list of
// targets, one shared View and files for readers that take a path. The View and the scratch folder
// are made at first use and then kept for the process. drawChecked draws through that View and
// compares the game's checksum before and after, to catch drawing that changes the match.
void fuzzFailure(const char* file, int line, const char* what) {
    const std::string message = std::string(file) + ":" + std::to_string(line) + ": check failed: " + what;
#ifdef KICKABOUT_LIBFUZZER
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#else
    throw std::logic_error(message);
#endif
}

#ifndef KICKABOUT_LIBFUZZER
std::vector<FuzzTarget>& fuzzTargets() {
    // Built on the first call, because targets in other source files add themselves during static
    // initialization, in no fixed order between files.
    static std::vector<FuzzTarget> targets;
    return targets;
}

bool listFuzzTarget(const char* name, FuzzInput input) {
    fuzzTargets().push_back({name, input});
    return true;
}
#endif

const View& fuzzView() {
    static const View* const view = [] {
        if (!startHeadless()) {
            fuzzFailure(__FILE__, __LINE__, "the library did not start headless");
        }
        // Never deleted: the reference handed out stays good until the process ends.
        View* const loaded = new View;
        loadPictures(loaded, KICKABOUT_SOURCE_DIR "/");
        if (loaded->pitchImage == nullptr) {
            fuzzFailure(__FILE__, __LINE__, "the pictures of data/ did not load");
        }
        return loaded;
    }();
    return *view;
}

// The process's scratch folder, removed with all it holds when the process ends.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        const char* const tmp = std::getenv("TMPDIR");
        // A relative or unset TMPDIR gives way to /tmp; mkdtemp then replaces the X's in place.
        path = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/kickabout-fuzz-XXXXXX";
        if (mkdtemp(path.data()) == nullptr) {
            fuzzFailure(__FILE__, __LINE__, "no scratch folder");
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::string scratchFile(const std::string& name, const uint8_t* data, size_t size) {
    static const ScratchFolder folder;
    const std::string path = folder.path + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a caller opens the path. The same name overwrites the earlier file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path;
}

void drawChecked(const Game& game) {
    const View& view = fuzzView();
    const uint64_t before = stateChecksum(game);
    ViewState own;
    own.follow(game);
    // The menu entry, from 1 to kMenuEntries, comes from the checksum, so the same state is drawn
    // with the same entry again.
    view.draw(game, own, 1 + static_cast<int>(before % kMenuEntries));
    FUZZ_CHECK(stateChecksum(game) == before);
}
