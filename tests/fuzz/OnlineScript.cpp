// OnlineScript: the online fuzz input read and written.
#include "OnlineScript.h"

#include <algorithm>

#include "FuzzSupport.h"
#include "net/OnlineLimits.h"
#include "net/ReplayTurn.h"

// Turns fuzz bytes into a timed list of datagrams and back, and supplies the scripted player's
// keys and instant replays. Frames are stored as gaps from the datagram before, so reader and
// writer must keep the same running frame. The inputs depend only on side and tick, which lets a
// recorded side be repeated.
OnlineScript readOnlineScript(const uint8_t* data, size_t size) {
    InputBytes in(data, size);
    OnlineScript script;
    const uint8_t first = in.byte();
    script.host = (first & 1) != 0;
    // Shifts bind tighter than &, so a first byte of 53 (1 + 4 + 16 + 32) gives host, delay 2
    // before the cap, and both replay flags.
    script.delay = std::min<int>(first >> 1 & 7, kMaxInputDelay);
    script.instantReplays = (first & 16) != 0;
    script.skipsReplays = (first & 32) != 0;
    int frame = 0;
    while (in.left() > 0) {
        frame = std::min(frame + in.byte(), kLongestScript);
        const size_t length = std::min<size_t>(in.u16(), in.left());
        script.datagrams.push_back({frame, Bytes(in.here(), in.here() + length)});
        in.skip(length);
    }
    return script;
}

Bytes writeOnlineScript(const OnlineScript& script) {
    Bytes bytes{static_cast<uint8_t>((script.host ? 1 : 0) | script.delay << 1 | (script.instantReplays ? 16 : 0) |
                                     (script.skipsReplays ? 32 : 0))};
    int frame = 0;
    for (const ScriptedDatagram& d : script.datagrams) {
        // A longer gap than a byte holds is shortened: the other side's datagrams come every frame.
        bytes.push_back(static_cast<uint8_t>(std::min(d.frame - frame, 255)));
        bytes.push_back(static_cast<uint8_t>(d.bytes.size() & 0xFF));
        bytes.push_back(static_cast<uint8_t>(d.bytes.size() >> 8));
        bytes.insert(bytes.end(), d.bytes.begin(), d.bytes.end());
        // Follows the frame the reader will arrive at, not the one asked for: datagrams at 300 and
        // 310 are written as gaps 255 and 55, so the second is back on time.
        frame = std::min(d.frame, frame + 255);
    }
    return bytes;
}

SideInput onlineScriptInput(bool host, int tick) {
    if (!host) {
        tick += 40;
    }
    SideInput side;
    // Six phases of 25 ticks repeat every 150. At tick 0 the host is in phase 0 and runs left,
    // while the guest, shifted to 40, is in phase 1 and runs left and up.
    const int phase = tick / 25 % 6;
    side.left = phase < 2;
    side.right = phase >= 3;
    side.up = phase == 1 || phase == 4;
    side.down = phase == 5;
    side.pass = tick % 41 == 0;
    side.shoot = tick % 67 == 0;
    side.switchPlayer = tick % 97 == 0;
    return side;
}

void ScriptedReplays::turn(Session* session, bool skip) {
    if (session == nullptr) {
        return;
    }
    if (!watching_) {
        watching_ = true;
        marks_ = marksOf(session->startState());
        // The callback captures this object, so it must outlive the session's calls. Moments are
        // found against the previous tick's marks, which are replaced only afterwards.
        session->watchConfirmed([this](int, const MatchState& state) {
            show_.afterTick(momentsOf(marks_, state), state, true);
            marks_ = marksOf(state);
        });
    }
    replayTurn(*session, show_, skip);
}
