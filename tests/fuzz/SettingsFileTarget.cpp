// Fuzz target settings_file: any bytes as the settings file, read, written back and read again.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/Headless.h"
#include "app/Settings.h"

static bool same(const Settings& a, const Settings& b) {
    return a.scale == b.scale && a.fullscreen == b.fullscreen && a.sound == b.sound && a.volume == b.volume &&
           a.portMapping == b.portMapping && a.port == b.port && a.delay == b.delay && a.keys == b.keys &&
           a.recentAddresses == b.recentAddresses;
}

// Whatever the file holds, the settings read from it are written in a file that reads back the same,
// without a warning; a warning is one line.
KICKABOUT_FUZZ_TARGET(settings_file) {
    // The game reads and writes its settings with the library started.
    FUZZ_CHECK(startHeadless());
    std::string warning;
    const Settings read = readSettings(scratchFile("settings.cfg", data, size), &warning);
    FUZZ_CHECK(warning.find('\n') == std::string::npos);
    const std::string written = scratchFile("written.cfg", nullptr, 0);
    std::string error;
    FUZZ_CHECK(writeSettings(written, read, &error));
    const Settings back = readSettings(written, &warning);
    FUZZ_CHECK(warning.empty());
    FUZZ_CHECK(same(read, back));
}
