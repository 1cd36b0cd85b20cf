// OnlineScript: the online_session fuzz input: which side plays, its input delay, and the datagrams the
// other side sends, each with the frame it arrives at. The seed writer writes it, the target reads it.
#ifndef KICKABOUT_TESTS_FUZZ_ONLINESCRIPT_H
#define KICKABOUT_TESTS_FUZZ_ONLINESCRIPT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/TickInput.h"
#include "moments/GoalShow.h"
#include "net/Protocol.h"
#include "net/Session.h"

struct ScriptedDatagram {
    int frame = 0;
    Bytes bytes;
};

struct OnlineScript {
    bool host = false;
    int delay = 0;
    bool instantReplays = false;  // this side says it shows instant replays, and shows them
    bool skipsReplays = false;    // this side's player skips each instant replay as it starts
    std::vector<ScriptedDatagram> datagrams;  // frames ascending
};

// Byte 0: bit 0 host, bits 1 to 3 the delay (held within the game's), bit 4 instant replays, bit 5 each
// skipped. Then each datagram: the frames
// since the one before (a byte), its length (two bytes, little-endian) and its bytes; a cut-short
// last one is what is left. A script reaches at most kLongestScript frames.
constexpr int kLongestScript = 2000;
OnlineScript readOnlineScript(const uint8_t* data, size_t size);
Bytes writeOnlineScript(const OnlineScript& script);

// A side's input at a tick: runs, passes and shots that change now and then, the guest's 40 ticks on
// from the host's. The seeds were recorded with these, so that the scripted side stays in step.
SideInput onlineScriptInput(bool host, int tick);

// One side's instant replays as the game shows them, from its session's confirmed ticks: call turn()
// before each of the match's frames. Stays where it is made, as its session calls back into it.
class ScriptedReplays {
public:
    ScriptedReplays() = default;
    ScriptedReplays(const ScriptedReplays&) = delete;
    ScriptedReplays& operator=(const ScriptedReplays&) = delete;
    // Follows `session` (null before the match begins) from its first call on, and shows the next tick of
    // the replay it holds for; `skip`: this side's player skips it.
    void turn(Session* session, bool skip);

private:
    GoalShow show_;
    MomentMarks marks_;
    bool watching_ = false;
};

#endif
