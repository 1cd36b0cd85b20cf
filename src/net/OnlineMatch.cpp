// OnlineMatch: the phases of an online match and their messages.
#include "net/OnlineMatch.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <thread>

// Takes an online match from an open link to its end. Each frame() services the link, then lets
// agree() step the handshake until there is a session, which plays the frames from then on. No
// phase is stored: phase() and message() work it out from the refusal, the session and the link,
// in that order. leave() may be called at any stage and ends the match for good.
static constexpr std::chrono::microseconds kNap{100};


// Returns before anyone is connected; the link comes up while later calls service it. Null, with
// the reason in `error`, when it cannot even start.
std::unique_ptr<MatchLink> openMatchLink(const OnlineOptions& options, std::string* error) {
    if (options.host) {
        return EnetLink::listen(options.port, error);
    }
    return EnetLink::connect(options.address, options.port, error);
}

// `port` comes separately because options.port may be 0, meaning any free port, while these
// services need the real one. A guest gets none of them.
HostServices hostServices(const OnlineOptions& options, uint16_t port) {
    HostServices services;
    if (options.host && options.portMapping) {
        services.portMapper = std::make_unique<PortMapper>(port);
    }
    if (options.host && options.answerDiscovery) {
        services.responder = std::make_unique<DiscoveryResponder>();
    }
    return services;
}

OnlineMatch::OnlineMatch(const OnlineOptions& options, Game& game, std::unique_ptr<MatchLink> link,
                         HostServices services, MillisecondClock clock)
    : options_(options), game_(game), link_(std::move(link)), clock_(std::move(clock)), services_(std::move(services)) {
    if (services_.responder) {
        hostName_ = thisHostName();
    }
    // Must come before the host copies game_ below, since that copy is the start state the guest
    // receives. The guest's own state is replaced in agree().
    startMatch(game_, kOnlineMenuItem);
    if (options_.host) {
        MatchState start = game_;
        handshake_ = std::make_unique<Handshake>(Handshake::asHost(*link_, start, kProtocolVersion, rulesDigest(),
                                                                        options_.instantReplays));
    } else {
        handshake_ = std::make_unique<Handshake>(Handshake::asGuest(*link_, kProtocolVersion, rulesDigest(),
                                                                         options_.instantReplays));
    }
}

// The same input serves whichever tick the session asks for.
FrameReport OnlineMatch::frame(const SideInput& local) {
    return frame([&local](int) { return local; });
}

FrameReport OnlineMatch::frame(const std::function<SideInput(int)>& localAt) {
    link_->service(0);
    if (services_.responder) {
        services_.responder->answer(hostName_, link_->port(), link_->state() != LinkState::Waiting);
    }
    FrameReport report;
    // Checked after service(), so a connection that came up in this frame is taken up at once, and
    // a session made by agree() plays its first frame in the same call. A refusal keeps the
    // handshake from being stepped again.
    if (!session_ && refusal_.empty() && link_->state() == LinkState::Connected) {
        agree();
    }
    if (session_) {
        report = session_->frame(localAt);
    }
    link_->flush();
    return report;
}

void OnlineMatch::agree() {
    const int64_t now = clock_();
    // Timed from the first call on a connected link, so a host's wait for a guest does not count.
    // The guest's greeting leaves in this same call, which lets the elapsed time stand for the
    // round trip below.
    if (!agreeing_) {
        agreeing_ = true;
        agreeingSinceMs_ = now;
    }
    switch (handshake_->step()) {
        case HandshakeStatus::Pending:
            // At exactly 5000 ms it is still pending; beyond that the refusal text makes phase()
            // report Over.
            if (now - agreeingSinceMs_ > int64_t{kConnectSeconds} * 1000) {
                refusal_ = "The other side connected but did not agree on a match within " +
                           std::to_string(kConnectSeconds) + " seconds.";
            }
            break;
        case HandshakeStatus::Refused:
            refusal_ = handshake_->problem();
            break;
        case HandshakeStatus::Agreed:
            // The agreed state has to be in game_ before the session is built on it.
            game_ = handshake_->start();
            session_ = std::make_unique<Session>(game_, *link_, options_.host ? NetSide::Red : NetSide::Blue,
                                                 options_.delay, clock_);
            session_->holdForReplays(handshake_->bothReplay());
            if (!options_.host) {
                // The host started when it sent the start state, half the greeting's round trip ago.
                const int64_t halfTripMs = (now - agreeingSinceMs_) / 2;
                // Adding half a tick rounds to the nearest one: a 120 ms round trip with 16 ms
                // ticks gives (60 + 8) / 16 = 4, where plain division would give 3.
                session_->catchUp(static_cast<int>((halfTripMs + options_.tickMs / 2) / options_.tickMs));
            }
            break;
    }
}

void OnlineMatch::idle(int milliseconds) {
    const int64_t until = steadyMilliseconds() + milliseconds;
    // service() may return as soon as something arrives, so the rest of the wait is worked out
    // anew. The loop test keeps it above zero; a negative wait would turn into a huge unsigned
    // one.
    for (int64_t now = steadyMilliseconds(); now < until; now = steadyMilliseconds()) {
        link_->service(static_cast<int>(until - now));
    }
}

void OnlineMatch::waitUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    // The network waits in whole milliseconds; the last one is spent in short naps, so that ticks of a
    // millisecond or two keep to the clock.
    for (auto now = steady_clock::now(); now < until; now = steady_clock::now()) {
        // Rounds down: with 2.7 ms left this is 2, so the network waits 1 ms and the remainder
        // goes in naps, none of which reaches past `until`.
        const auto left = duration_cast<milliseconds>(until - now).count();
        if (left >= 2) {
            link_->service(static_cast<int>(left - 1));
        } else {
            link_->service(0);
            std::this_thread::sleep_for(std::min<steady_clock::duration>(until - now, kNap));
        }
    }
}

void OnlineMatch::leave() {
    if (left_) {
        return;
    }
    left_ = true;
    if (session_) {
        // Before close(), because a closed link drops whatever is sent on it.
        session_->leave();
    }
    link_->close();
    services_ = HostServices();  // the router's forward is taken away
}

OnlinePhase OnlineMatch::phase() const {
    // Comes first because the link can still be connected after a refusal or a timeout. Likewise
    // the session is asked before the link, as it judges for itself when the connection is lost.
    if (left_ || !refusal_.empty()) {
        return OnlinePhase::Over;
    }
    if (session_) {
        return session_->status() == SessionStatus::Playing ? OnlinePhase::Playing : OnlinePhase::Over;
    }
    if (link_->state() == LinkState::Closed) {
        return OnlinePhase::Over;
    }
    return link_->state() == LinkState::Connected ? OnlinePhase::Agreeing : OnlinePhase::Connecting;
}

std::string OnlineMatch::message() const {
    if (!refusal_.empty()) {
        return refusal_;
    }
    if (session_) {
        switch (session_->status()) {
            case SessionStatus::Playing:
                return "";
            case SessionStatus::Finished:
                return "The match is over.";
            case SessionStatus::OutOfStep:
                return "Out of step at tick " + std::to_string(session_->outOfStepTick()) +
                       ": the two games no longer agree, so the match stops here.";
            case SessionStatus::OtherLeft:
                return "The other player left the match.";
            case SessionStatus::ConnectionLost:
                return "The connection to the other player was lost.";
        }
    }
    // The port is the link's own, so a host that asked for any free port shows the one it got.
    const std::string where = options_.address + ":" + std::to_string(link_->port());
    switch (link_->state()) {
        case LinkState::Waiting:
            return options_.host ? "Waiting for a player on UDP port " + std::to_string(link_->port())
                                 : "Connecting to " + where;
        case LinkState::Connected:
            return "Connected; agreeing on the match";
        case LinkState::Closed:
            break;
    }
    return options_.host ? "The player who connected went away." : "No match at " + where + ": " + link_->closeReason();
}

std::string localAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "";
    }
    std::string addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test must precede the
        // family's.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (ntohl(address.s_addr) >> 24 == 127) {
            continue;
        }
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) {
            addresses += (addresses.empty() ? "" : " ") + std::string(text);
        }
    }
    freeifaddrs(list);
    return addresses;
}
