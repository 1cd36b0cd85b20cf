// EventLog: the file named by KICKABOUT_EVENT_LOG, opened on first use, every line flushed as it is written.
#include "app/EventLog.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

// Appends event lines to a file whose name is looked up once, on first use. When the variable is
// unset or empty, or the file cannot be opened, the handle stays null for the whole run and
// logEvent writes nothing.
static FILE* logFile() {
    static FILE* const file = [] {
        const char* const path = std::getenv("KICKABOUT_EVENT_LOG");
        return path == nullptr || path[0] == '\0' ? nullptr : std::fopen(path, "a");
    }();
    return file;
}

void logEvent(const std::string& line) {
    FILE* const file = logFile();
    if (file != nullptr) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fflush(file);
    }
}

void logKeysGoingDown(const Devices& devices) {
    if (logFile() == nullptr) {
        return;
    }
    // Starts at 1, as the library's key codes do; a key that went down twice in one tick gives two
    // lines.
    for (int scancode = 1; scancode < static_cast<int>(devices.pressed.size()); ++scancode) {
        for (int n = 0; n < devices.pressed[scancode]; ++n) {
            logEvent(std::string("key ") + scancode_to_name(scancode));
        }
    }
}

void logScreen(const std::string& screen) {
    static std::string logged;  // none yet
    if (screen != logged) {
        logged = screen;
        if (!screen.empty()) {
            logEvent("screen " + screen);
        }
    }
}
