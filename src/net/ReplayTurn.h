// ReplayTurn: one frame of the instant replay a held session waits for, shown by anything with
// replaying() and replayTick(skip): the game's presenter, or the headless peer's goal show.
#ifndef KICKABOUT_NET_REPLAYTURN_H
#define KICKABOUT_NET_REPLAYTURN_H

#include "match/TickEvents.h"
#include "net/Session.h"

// Call before the session's frame. While the session is held for a replay, shows its next tick
// (`skipPressed`: this side's player skipped it; the other side's skip ends it too) and tells the
// session once it is over; a show with nothing to replay is over at once. Returns the tick's sounds.
template <class Show>
TickEvents replayTurn(Session& session, Show& show, bool skipPressed) {
    if (!session.replayDue()) {
        return TickEvents();
    }
    if (!show.replaying()) {
        session.endReplay(false);
        return TickEvents();
    }
    const TickEvents events = show.replayTick(skipPressed || session.otherSkipped());
    if (!show.replaying()) {
        session.endReplay(skipPressed);
    }
    return events;
}

#endif
