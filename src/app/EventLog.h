// EventLog: with KICKABOUT_EVENT_LOG=FILE, a line in FILE for each key the game sees go down, each screen
// it enters and each thing a replay's keys did, so that scripts driving the game can wait on what it read.
#ifndef KICKABOUT_APP_EVENTLOG_H
#define KICKABOUT_APP_EVENTLOG_H

#include <string>

// Once a tick, before the tick reads its keys: "key NAME" for each key that went down since the last call.
void logKeysGoingDown();
// "screen N" when the screen's number (screenNumber: the menu item 1 to 5, 0 in play, 10 and 11 the
// result screens, -1 quitting) differs from the one last logged.
void logScreen(int state);
// Any other line.
void logEvent(const std::string& line);

#endif
