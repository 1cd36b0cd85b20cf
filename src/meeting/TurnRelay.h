// TurnRelay: the host's end of a TURN relay. It holds an allocation on the TURN server (long-term
// credentials, refreshed for as long as it lives) and a local UDP socket that the game's ENet talks to
// as if it were the guest: what the guest sends to the relayed address comes out of that socket, and
// what ENet answers there goes back through the server, in ChannelData once the channel is bound.
#ifndef KICKABOUT_MEETING_TURNRELAY_H
#define KICKABOUT_MEETING_TURNRELAY_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "meeting/Endpoint.h"
#include "meeting/StunMessage.h"

// A TURN server that has not granted an allocation within this long is given up.
constexpr int kTurnSeconds = 3;

struct TurnCredentials {
    std::string user;
    std::string password;  // never printed nor logged
};

enum class RelayState { Allocating, Ready, Failed };

class TurnRelay {
public:
    // Starts allocating on `server` for a game listening on local UDP port `gamePort`; null with
    // `error` when no socket can be opened.
    static std::unique_ptr<TurnRelay> open(const Endpoint& server, const TurnCredentials& credentials,
                                           uint16_t gamePort, int64_t nowMs, std::string* error);
    ~TurnRelay();
    TurnRelay(const TurnRelay&) = delete;
    TurnRelay& operator=(const TurnRelay&) = delete;

    // Carries what waits on either socket and sends what falls due (retries, refreshes).
    void service(int64_t nowMs);
    RelayState state() const { return state_; }
    const std::string& failure() const { return failure_; }
    // The public address a guest sends to; known once Ready.
    const Endpoint& relayed() const { return relayed_; }
    // Lets datagrams from `host` (network byte order) through the relay; public addresses only, as a
    // server that denies private peers refuses a request that names one.
    void permit(uint32_t host, int64_t nowMs);
    // The local port ENet sees the relayed guest at.
    uint16_t localPort() const { return localPort_; }
    // The two sockets, for waiting on them beside the game's.
    int turnSocket() const { return turnSocket_; }
    int localSocket() const { return localSocket_; }
    uint64_t relayedBytes() const { return relayedBytes_; }

private:
    enum class Request { None, Allocate, Refresh, Permission, Channel };

    TurnRelay(const Endpoint& server, const TurnCredentials& credentials);
    void send(uint16_t method, Request request, int64_t nowMs);
    std::vector<uint8_t> requestFor(uint16_t method);
    void takeFromServer(const uint8_t* data, size_t length, int64_t nowMs);
    void takeAnswer(const StunMessage& answer, int64_t nowMs);
    void takeData(const Endpoint& from, const uint8_t* data, size_t length, int64_t nowMs);
    void takeFromGame(const uint8_t* data, size_t length);
    void refreshDue(int64_t nowMs);
    void fail(const std::string& why);

    const Endpoint server_;
    const TurnCredentials credentials_;
    int turnSocket_ = -1;
    int localSocket_ = -1;
    uint16_t localPort_ = 0;
    RelayState state_ = RelayState::Allocating;
    std::string failure_;
    std::string realm_;
    std::string nonce_;
    Bytes16 key_{};
    bool authenticated_ = false;  // the last request carried credentials
    // One request in flight at a time, retried until answered.
    Request pending_ = Request::None;
    uint16_t pendingMethod_ = 0;
    StunTransaction pendingTransaction_{};
    int64_t retryAtMs_ = 0;
    int64_t startedMs_ = 0;
    Endpoint relayed_;
    uint32_t permitted_ = 0;  // the peer address let through, 0 for none
    bool permissionWanted_ = false;
    Endpoint peer_;  // where the guest's datagrams come from, once one came
    bool channelWanted_ = false;
    bool channelBound_ = false;
    int64_t allocationRefreshMs_ = 0;
    int64_t permissionRefreshMs_ = 0;
    int64_t channelRefreshMs_ = 0;
    uint64_t relayedBytes_ = 0;
};

#endif
