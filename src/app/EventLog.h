// EventLog: with KICKABOUT_EVENT_LOG=FILE, a line in FILE for each key the game sees go down, each screen
// it enters and each thing a replay's keys did, so that scripts driving the game can wait on what it read.
#ifndef KICKABOUT_APP_EVENTLOG_H
#define KICKABOUT_APP_EVENTLOG_H

#include <string>

#include "input/Devices.h"

// Once a tick, before the tick acts on them: "key NAME" for each key that went down.
void logKeysGoingDown(const Devices& devices);
// "screen NAME" when the screen on show differs from the one last logged; "" is no screen of its own
// (an instant replay over the match): nothing is written, and the next screen is written again.
void logScreen(const std::string& screen);
// Any other line.
void logEvent(const std::string& line);

#endif
