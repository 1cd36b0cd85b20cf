// EventLog: with KICKABOUT_EVENT_LOG=FILE, a line in FILE for each key the game sees go down, each screen
// it enters and each thing a replay's keys did, so that scripts driving the game can wait on what it read.
#ifndef KICKABOUT_APP_EVENTLOG_H
#define KICKABOUT_APP_EVENTLOG_H

#include <string>

// Once a tick, before the tick reads its keys: "key NAME" for each key that went down since the last call.
void logKeysGoingDown();
// "screen STATE" when the game's state differs from the one last logged.
void logScreen(int state);
// Any other line.
void logEvent(const std::string& line);

#endif
