// TurnRelay: allocate, permit, bind a channel, refresh them all, and pump datagrams both ways.
#include "meeting/TurnRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

// Carries datagrams between the local game and one remote peer through a TURN server. open() sends
// the Allocate; after that service() has to be called regularly, since it drains both sockets,
// repeats an unanswered request and starts refreshes. One request is in flight at a time,
// remembered in the pending_ fields, and a successful answer lets refreshDue pick the next. The
// first peer whose data arrives becomes peer_. Data to it goes in Send indications until the
// channel is bound, then in the shorter channel form.
static constexpr uint32_t kLifetimeSeconds = 600;
// Permissions last 300 s and channels 600 s on the server; each is renewed well before.
static constexpr int64_t kPermissionRefreshMs = 240 * 1000;
static constexpr int64_t kChannelRefreshMs = 300 * 1000;
static constexpr int kRetryMs = 500;
static constexpr uint16_t kChannel = 0x4000;
static constexpr uint8_t kUdp = 17;
static constexpr size_t kLargestDatagram = 2048;
static constexpr int kUnauthorised = 401;
static constexpr int kStaleNonce = 438;

static sockaddr_in socketAddress(uint32_t host, uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The host is already in network byte order; the port is not.
    address.sin_addr.s_addr = host;
    address.sin_port = htons(port);
    return address;
}

static int openSocket(const sockaddr_in& bindTo, const sockaddr_in& peer) {
    // Non-blocking, so that the recv loops in service() end when nothing is left instead of
    // waiting.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // Connecting a UDP socket makes the kernel drop datagrams from other senders and lets send()
    // go without an address.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&bindTo), sizeof bindTo) != 0 ||
        connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TurnRelay::TurnRelay(const Endpoint& server, const TurnCredentials& credentials)
    : server_(server), credentials_(credentials) {}

TurnRelay::~TurnRelay() {
    // Sent once without a retry, as nobody is left to read the answer. It needs the realm, nonce
    // and key from the server's challenge.
    if (state_ == RelayState::Ready && authenticated_) {
        // Gives the relayed port back at once rather than when its lifetime ends.
        StunWriter release(stun::kRefresh);
        release.add(stun::kLifetime, std::vector<uint8_t>{0, 0, 0, 0});
        release.add(stun::kUsername, credentials_.user).add(stun::kRealm, realm_).add(stun::kNonce, nonce_);
        const std::vector<uint8_t> bytes = release.finish(&key_);
        ::send(turnSocket_, bytes.data(), bytes.size(), 0);
    }
    for (const int fd : {turnSocket_, localSocket_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::unique_ptr<TurnRelay> TurnRelay::open(const Endpoint& server, const TurnCredentials& credentials,
                                           uint16_t gamePort, int64_t nowMs, std::string* error) {
    std::unique_ptr<TurnRelay> relay(new TurnRelay(server, credentials));
    const uint32_t loopback = htonl(INADDR_LOOPBACK);
    relay->turnSocket_ = openSocket(socketAddress(htonl(INADDR_ANY), 0), socketAddress(server.host, server.port));
    // To the game this socket is the remote player. The system picks its port, which getsockname
    // reads back into localPort_.
    relay->localSocket_ = openSocket(socketAddress(loopback, 0), socketAddress(loopback, gamePort));
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (relay->turnSocket_ < 0 || relay->localSocket_ < 0 ||
        getsockname(relay->localSocket_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        *error = std::string("cannot open the relay's sockets: ") + std::strerror(errno);
        return nullptr;
    }
    relay->localPort_ = ntohs(bound.sin_port);
    // Retries do not move this start, so the time limit in service() covers all attempts to
    // allocate together.
    relay->startedMs_ = nowMs;
    relay->send(stun::kAllocate, Request::Allocate, nowMs);
    return relay;
}

std::vector<uint8_t> TurnRelay::requestFor(uint16_t method) {
    StunWriter request(method);
    switch (method) {
        case stun::kAllocate:
            // An Allocate carries the transport and, by falling through, the same lifetime as a
            // Refresh. 600 is 0x0258, sent as 0, 0, 2, 0x58; the upper two bytes are fixed at
            // zero, so the lifetime must stay below 65536.
            request.add(stun::kRequestedTransport, std::vector<uint8_t>{kUdp, 0, 0, 0});
            [[fallthrough]];
        case stun::kRefresh:
            request.add(stun::kLifetime, std::vector<uint8_t>{0, 0, static_cast<uint8_t>(kLifetimeSeconds >> 8),
                                                              static_cast<uint8_t>(kLifetimeSeconds & 0xFF)});
            break;
        case stun::kCreatePermission:
            // A permission is for an address whatever the port, so the port is left at 0.
            request.addXorAddress(stun::kXorPeerAddress, {permitted_, 0});
            break;
        case stun::kChannelBind:
            request.add(stun::kChannelNumber, std::vector<uint8_t>{kChannel >> 8, kChannel & 0xFF, 0, 0});
            request.addXorAddress(stun::kXorPeerAddress, peer_);
            break;
    }
    // Each build has a new id, so only an answer to the latest send is matched.
    pendingTransaction_ = request.transaction();
    // The first Allocate goes without credentials: the realm and nonce they need come with the
    // server's 401 answer.
    if (!authenticated_) {
        return request.finish();
    }
    request.add(stun::kUsername, credentials_.user).add(stun::kRealm, realm_).add(stun::kNonce, nonce_);
    return request.finish(&key_);
}

void TurnRelay::send(uint16_t method, Request request, int64_t nowMs) {
    pending_ = request;
    pendingMethod_ = method;
    const std::vector<uint8_t> bytes = requestFor(method);
    ::send(turnSocket_, bytes.data(), bytes.size(), 0);
    // The retry covers a request lost on the way as well as one the socket did not take.
    retryAtMs_ = nowMs + kRetryMs;
}

void TurnRelay::fail(const std::string& why) {
    if (state_ != RelayState::Failed) {
        state_ = RelayState::Failed;
        failure_ = "the TURN server " + endpointText(server_) + " " + why;
    }
}

void TurnRelay::permit(uint32_t host, int64_t nowMs) {
    // Asking again for the same host sends nothing new. One host is remembered: a later one
    // replaces it in the refreshes.
    if (isPrivateAddress(host) || host == permitted_) {
        return;
    }
    permitted_ = host;
    // Keeps the wish while the relay is still allocating: refreshDue sends nothing then, and takes
    // it up once the Allocate has succeeded.
    permissionWanted_ = true;
    refreshDue(nowMs);
}

void TurnRelay::service(int64_t nowMs) {
    if (state_ == RelayState::Failed) {
        return;
    }
    uint8_t datagram[kLargestDatagram];
    for (ssize_t got; (got = recv(turnSocket_, datagram, sizeof datagram, 0)) > 0;) {
        takeFromServer(datagram, static_cast<size_t>(got), nowMs);
    }
    for (ssize_t got; (got = recv(localSocket_, datagram, sizeof datagram, 0)) > 0;) {
        takeFromGame(datagram, static_cast<size_t>(got));
    }
    if (pending_ != Request::None && nowMs >= retryAtMs_) {
        // The limit holds for allocating alone. Once Ready, an unanswered request is repeated
        // every half second.
        if (state_ == RelayState::Allocating && nowMs - startedMs_ > kTurnSeconds * 1000) {
            fail("did not grant a relay within " + std::to_string(kTurnSeconds) + " seconds");
            return;
        }
        send(pendingMethod_, pending_, nowMs);  // a fresh transaction: the old may have been lost either way
    }
    refreshDue(nowMs);
}

void TurnRelay::refreshDue(int64_t nowMs) {
    // Sending while a request is in flight would overwrite the pending_ fields, and the earlier
    // answer would no longer be recognised.
    if (state_ != RelayState::Ready || pending_ != Request::None) {
        return;
    }
    // The allocation comes first because permission and channel exist only within it. If all three
    // are due, the Refresh goes out, its answer leads back here for the permission, and that
    // answer for the channel.
    if (nowMs >= allocationRefreshMs_) {
        send(stun::kRefresh, Request::Refresh, nowMs);
    } else if (permitted_ != 0 && (permissionWanted_ || nowMs >= permissionRefreshMs_)) {
        send(stun::kCreatePermission, Request::Permission, nowMs);
    } else if (channelWanted_ && (!channelBound_ || nowMs >= channelRefreshMs_)) {
        send(stun::kChannelBind, Request::Channel, nowMs);
    }
}

void TurnRelay::takeFromServer(const uint8_t* data, size_t length, int64_t nowMs) {
    // The two top bits tell the forms apart: 01 is channel data, 00 is STUN. Channel data is a
    // channel number, a length and the bytes, so 40 00 00 05 is followed by five bytes. Padding
    // after them is ignored, and a length beyond the datagram drops it.
    if (length >= 4 && (data[0] & 0xC0) == 0x40) {
        const size_t carried = static_cast<size_t>(data[2] << 8 | data[3]);
        const uint16_t channel = static_cast<uint16_t>(data[0] << 8 | data[1]);
        if (channel == kChannel && channelBound_ && 4 + carried <= length) {
            takeData(peer_, data + 4, carried, nowMs);
        }
        return;
    }
    StunMessage message;
    if (!readStunMessage(data, length, &message)) {
        return;
    }
    if (message.type == (stun::kData | stun::kIndication)) {
        Endpoint from;
        const std::vector<uint8_t>* const carried = message.find(stun::kDataAttribute);
        if (carried != nullptr && message.address(stun::kXorPeerAddress, &from)) {
            takeData(from, carried->data(), carried->size(), nowMs);
        }
    } else if (pending_ != Request::None && message.transaction == pendingTransaction_) {
        takeAnswer(message, nowMs);
    }
}

void TurnRelay::takeAnswer(const StunMessage& answer, int64_t nowMs) {
    const Request answered = pending_;
    // Cleared before the answer is handled, since refreshDue sends nothing while a request is
    // pending. A resend below sets it again.
    pending_ = Request::None;
    if (answer.type == (pendingMethod_ | stun::kError)) {
        const int code = answer.errorCode();
        // The first 401 is a challenge that brings realm and nonce; a 401 after credentials were
        // sent means they were refused. A stale nonce keeps the realm, takes the new nonce and
        // repeats the same request.
        const bool challenged = code == kUnauthorised && !authenticated_;
        if (challenged || code == kStaleNonce) {
            realm_ = challenged ? answer.text(stun::kRealm) : realm_;
            nonce_ = answer.text(stun::kNonce);
            key_ = longTermKey(credentials_.user, realm_, credentials_.password);
            authenticated_ = true;
            send(pendingMethod_, answered, nowMs);
        } else if (code == kUnauthorised) {
            fail("refused the TURN user name or password");
        } else {
            fail("refused a request (error " + std::to_string(code) + ")");
        }
        return;
    }
    if (answer.type != (pendingMethod_ | stun::kSuccess)) {
        return;
    }
    switch (answered) {
        case Request::Allocate:
            if (!answer.address(stun::kXorRelayedAddress, &relayed_)) {
                fail("granted a relay without its address");
                return;
            }
            // Falls through because a granted allocation needs its first refresh time too. It is
            // half the lifetime: granted at 10,000 ms, it is refreshed from 310,000 ms.
            state_ = RelayState::Ready;
            [[fallthrough]];
        case Request::Refresh:
            allocationRefreshMs_ = nowMs + kLifetimeSeconds * 1000 / 2;
            break;
        case Request::Permission:
            permissionWanted_ = false;
            permissionRefreshMs_ = nowMs + kPermissionRefreshMs;
            break;
        case Request::Channel:
            channelBound_ = true;
            channelRefreshMs_ = nowMs + kChannelRefreshMs;
            break;
        case Request::None:
            break;
    }
    // Moves straight on to what is due next, such as a permission asked for during allocation,
    // without waiting for service().
    refreshDue(nowMs);
}

void TurnRelay::takeData(const Endpoint& from, const uint8_t* data, size_t length, int64_t nowMs) {
    // Host 0 means no peer yet. The first sender is then kept for good and data from others is
    // dropped. Channel data arrives with peer_ itself as `from`, so it passes the test below.
    if (peer_.host == 0) {
        peer_ = from;  // the one guest: the channel is bound to where it really sends from
        channelWanted_ = true;
        refreshDue(nowMs);
    }
    if (from != peer_) {
        return;
    }
    // Counts the payload in both directions, without the TURN framing.
    relayedBytes_ += length;
    ::send(localSocket_, data, length, 0);
}

void TurnRelay::takeFromGame(const uint8_t* data, size_t length) {
    // Until the peer has been heard there is no address to send to, so the game's datagrams are
    // dropped.
    if (peer_.host == 0) {
        return;
    }
    relayedBytes_ += length;
    std::vector<uint8_t> bytes;
    // The channel form adds 4 bytes, the indication 36 and padding: 100 bytes from the game go out
    // as 104 or 136. The indication needs no channel, so data flows while the bind is still under
    // way.
    if (channelBound_) {
        bytes = {kChannel >> 8, kChannel & 0xFF, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
        bytes.insert(bytes.end(), data, data + length);
    } else {
        bytes = StunWriter(stun::kSend | stun::kIndication)
                    .addXorAddress(stun::kXorPeerAddress, peer_)
                    .add(stun::kDataAttribute, std::vector<uint8_t>(data, data + length))
                    .finish();
    }
    ::send(turnSocket_, bytes.data(), bytes.size(), 0);
}
