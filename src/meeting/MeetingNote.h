// MeetingNote: what one side tells the other through the meeting server, before it is sealed.
#ifndef KICKABOUT_MEETING_MEETINGNOTE_H
#define KICKABOUT_MEETING_MEETINGNOTE_H

#include <string>

#include "meeting/Endpoint.h"

enum class NoteKind {
    Here,      // where this side can be reached: the address the STUN server saw
    Punching,  // the host: my opener is out and my punch follows; connect now
};

struct MeetingNote {
    bool fromHost = false;
    NoteKind kind = NoteKind::Here;
    Endpoint seen;           // Here: the address and port the STUN server saw this side's game socket at
    bool reachable = false;  // Here, from the host: that address is the host's own, nothing stands between
    Endpoint relay;          // Here, from the host: its TURN relay's address (host 0: none)
};

std::string noteText(const MeetingNote& note);
// False for any text that is not a note of this version.
bool readNote(const std::string& text, MeetingNote* note);

#endif
