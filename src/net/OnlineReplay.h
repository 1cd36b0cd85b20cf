// OnlineReplay: an online match as an ordinary two-player replay, up to its last confirmed tick.
#ifndef KICKABOUT_NET_ONLINEREPLAY_H
#define KICKABOUT_NET_ONLINEREPLAY_H

#include "net/Session.h"
#include "replay/Replay.h"

// Plays the session's confirmed inputs again from its start state through the recorder.
Replay confirmedReplay(const Session& session);

#endif
