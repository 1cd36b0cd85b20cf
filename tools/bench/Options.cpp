// Options: parsing of the benchmark's command line.
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

static bool parsePositive(const char* text, int* value) {
    const char* const end = text + std::strlen(text);
    const std::from_chars_result parsed = std::from_chars(text, end, *value);
    return parsed.ec == std::errc() && parsed.ptr == end && *value > 0;
}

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
    for (int i = 1; i < argc; i += 2) {
        int* const field = fieldNamed(argv[i], options);
        if (field == nullptr) {
            *error = std::string("unknown option ") + argv[i];
            return false;
        }
        if (i + 1 >= argc || !parsePositive(argv[i + 1], field)) {
            *error = std::string(argv[i]) + " needs a whole number above 0";
            return false;
        }
    }
    options->frames = std::min(options->frames, options->ticks);
    return true;
}
