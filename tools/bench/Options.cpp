// Options: parsing of the benchmark's command line.
#include "Options.h"

#include <algorithm>

#include "common/WholeNumber.h"

// Reads the command line once, left to right, into a BenchOptions that already holds the defaults.
// parseOptions sets the switches itself; for a name that takes a number it asks fieldNamed for the
// int to fill, and a null answer means the name is unknown.
static int* fieldNamed(const std::string& name, BenchOptions* options) {
    if (name == "--ticks") {
        return &options->ticks;
    }
    if (name == "--frames") {
        return &options->frames;
    }
    if (name == "--repetitions") {
        return &options->repetitions;
    }
    return nullptr;
}

bool parseOptions(int argc, char** argv, BenchOptions* options, std::string* error) {
    int i = 1;
    while (i < argc) {
        const std::string name = argv[i++];
        if (name == "--library") {
            options->libraryDrawing = true;
            continue;
        }
        if (name == "--replay") {
            options->replays = true;
            continue;
        }
        if (name == "--instant-replay") {
            options->instantReplay = true;
            continue;
        }
        if (name == "--replay-list") {
            options->replayList = true;
            continue;
        }
        if (name == "--pads") {
            options->pads = true;
            continue;
        }
        int* const field = fieldNamed(name, options);
        if (field == nullptr) {
            *error = "unknown option " + name;
            return false;
        }
        // The bounds test comes first, so a name given last without its value fails before argv is
        // read for it.
        if (i >= argc || !parseWholeNumber(argv[i++], 1, field)) {
            *error = name + " needs a whole number above 0";
            return false;
        }
    }
    // Capped after the loop, so the order of --ticks and --frames does not matter. playDrawTimes
    // relies on it: more frames than ticks would make its stride 0.
    options->frames = std::min(options->frames, options->ticks);
    return true;
}
