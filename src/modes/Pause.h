// Pause: decides, from the keys of a tick, whether the match runs that tick or stands still.
#ifndef KICKABOUT_MODES_PAUSE_H
#define KICKABOUT_MODES_PAUSE_H

#include "match/TickInput.h"

// A press of the pause key during play stops the match until the next press; while it stands still
// no update runs, so nothing moves, the clock stops and nothing is recorded. Escape still leaves
// (that tick runs), and the menu and result screens are never paused.
class Pause {
public:
    // Called once a tick, before the update, with how many times the pause key went down (each
    // press toggles): true when the update is to run.
    bool tickRuns(int pausePresses, const TickInput& input, bool playing);
    bool paused() const { return standing; }

private:
    bool standing = false;
};

#endif
