// OnlineMatch: from "host" or "join" to a running session: the link, the handshake and the session, one
// frame at a time, with what to tell the player at every step. The game and the headless peer share it.
#ifndef KICKABOUT_NET_ONLINEMATCH_H
#define KICKABOUT_NET_ONLINEMATCH_H

#include <chrono>
#include <memory>
#include <string>

#include "net/EnetLink.h"
#include "net/Handshake.h"
#include "net/Session.h"
#include "discovery/Discovery.h"
#include "portmap/PortMapper.h"

// The two-player menu item: host on red, guest on blue.
constexpr int kOnlineMenuItem = 3;
// A turn of the loop that comes late runs at most this many of the ticks it missed; the others are
// dropped, and the session's pace makes them up against the other side.
constexpr int kCatchUpTicks = 4;

struct OnlineOptions {
    bool host = false;
    std::string address;  // the host to join
    uint16_t port = kDefaultPort;
    int delay = kDefaultInputDelay;
    int tickMs = kTickMilliseconds;  // the length of a frame, for catching up with the host at the start
    bool portMapping = false;  // the host asks the home router to open its port
    bool answerDiscovery = false;  // the host answers games looking for it on the local network
    bool invite = false;     // the sides meet under an invite code rather than at an address
    std::string inviteCode;  // the guest's code, or the host's kept to play again, as readInviteCode gives it
    bool instantReplays = false;  // this side shows instant replays: the match has them if the other does too
};

enum class OnlinePhase { Connecting, Agreeing, Playing, Over };

// What a host runs beside its match, made by whoever starts it: the port mapper asking the home router
// to open the port, and the responder answering games that look for it on the local network. Either
// may be null; both end when the host leaves.
struct HostServices {
    std::unique_ptr<PortMapper> portMapper;
    std::unique_ptr<DiscoveryResponder> responder;
};

// The services `options` ask for, for a host listening on `port`; none for a guest.
HostServices hostServices(const OnlineOptions& options, uint16_t port);

// Listens or starts connecting over ENet; null with `error` when that is impossible.
std::unique_ptr<MatchLink> openMatchLink(const OnlineOptions& options, std::string* error);

// The loop of an online match, the same in the game and in the headless peer: each tick that falls
// due runs frame() (a late turn runs at most kCatchUpTicks of those it missed), and between ticks
// idle() or waitUntil() reads the network as it arrives. Only the clock that says when a tick is due
// differs: the game's timer, or the peer's own.
class OnlineMatch {
public:
    // A match over `link`, which is listening or connecting, with the host's `services`; `clock` times
    // the agreement and the session.
    OnlineMatch(const OnlineOptions& options, Game& game, std::unique_ptr<MatchLink> link, HostServices services,
                MillisecondClock clock = steadyMilliseconds);

    // One tick: handles the network and, once playing, runs the session's frame with this side's input
    // for tick session()->nextInputTick().
    FrameReport frame(const SideInput& local);
    // The same, asking `localAt` for this side's input of each tick.
    FrameReport frame(const std::function<SideInput(int)>& localAt);
    // Between ticks: handles what the network brings, as it arrives, for `milliseconds`.
    void idle(int milliseconds);
    // The same until `until`.
    void waitUntil(std::chrono::steady_clock::time_point until);
    // Leaves: tells the other side (when playing) and closes the link.
    void leave();

    OnlinePhase phase() const;
    // While connecting: what this side waits for; when over: why.
    std::string message() const;
    // Null until both sides have agreed.
    Session* session() { return session_.get(); }
    const MatchLink& link() const { return *link_; }
    // Null unless the host asked the router to open its port and has not left.
    const PortMapper* portMapper() const { return services_.portMapper.get(); }

private:
    void agree();

    const OnlineOptions options_;
    Game& game_;
    std::unique_ptr<MatchLink> link_;
    const MillisecondClock clock_;
    std::unique_ptr<Handshake> handshake_;
    std::unique_ptr<Session> session_;
    HostServices services_;
    std::string hostName_;
    std::string refusal_;
    int64_t agreeingSinceMs_ = 0;
    bool agreeing_ = false;
    bool left_ = false;
};

// The addresses of this machine's IPv4 interfaces other than loopback, for the host to tell its guest.
std::string localAddresses();

#endif
