// Fuzz target command_line: any bytes as the game's arguments, one argument to each zero byte.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CommandLine.h"
#include "app/Settings.h"

// A line that reads gives options within their ranges; a refusal is one line naming what is wrong.
KICKABOUT_FUZZ_TARGET(command_line) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[k]);
        }
    }
    if (!arg.empty()) {
        args.push_back(arg);
    }
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
        return;
    }
    const CommandLine& o = parsed.options;
    FUZZ_CHECK(!o.scale || (*o.scale >= kLowestScale && *o.scale <= kHighestScale));
    FUZZ_CHECK(!o.volume || (*o.volume >= 0 && *o.volume <= kFullVolume));
    FUZZ_CHECK(!o.port || (*o.port >= 1 && *o.port <= 65535));
    FUZZ_CHECK(!o.joinPort || (*o.joinPort >= 1 && *o.joinPort <= 65535));
    FUZZ_CHECK(!o.delay || (*o.delay >= 0 && *o.delay <= kHighestDelay));
    const Settings settings = withCommandLine(Settings(), o);
    FUZZ_CHECK(settings.scale >= kLowestScale && settings.scale <= kHighestScale);
}
