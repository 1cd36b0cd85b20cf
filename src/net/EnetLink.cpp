// EnetLink: ENet set up for rollback: no throttling of unreliable packets, a timeout past the grace, one peer.
#include "net/EnetLink.h"

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <map>

#include "net/Session.h"

// Channel 0 carries the inputs, unreliable and unsequenced; channel 1 everything that must arrive, in order.
static constexpr int kInputChannel = 0;
static constexpr int kReliableChannel = 1;
static constexpr int kChannels = 2;
// The host keeps room to hear (and refuse) others besides its guest.
static constexpr int kHostPeers = 4;
// The network library drops the other side only after this long with a reliable message unacknowledged,
// well after the session's own grace: a link that is merely slow or silent for a while is the session's
// to judge, and it says so on the screen.
static constexpr enet_uint32 kTimeoutMs = (kGraceSeconds + 5) * 1000;
// A message is sent again after its round-trip timeout, doubled each time up to this many times it, so
// that once the other side is back it hears our messages within a fraction of a second.
static constexpr enet_uint32 kRetryBackoffLimit = 8;
static constexpr enet_uint32 kPingIntervalMs = 250;
static constexpr int kCloseWaitMs = 1000;
// What a host tells a second guest as it shows it the door.
static constexpr enet_uint32 kRefusedBusy = 1;

// The hop limit a datagram leaves with unless told otherwise.
static constexpr int kDefaultTtl = 64;

// ENet's hook knows only the host: the tapped links by their hosts.
static std::map<ENetHost*, EnetLink*>& tappedLinks() {
    static std::map<ENetHost*, EnetLink*> links;
    return links;
}

static bool startEnet(std::string* error) {
    static const bool started = [] {
        if (enet_initialize() != 0) {
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!started) {
        *error = "the network library did not start";
    }
    return started;
}

EnetLink::EnetLink(_ENetHost* host, bool isHost) : host_(host), isHost_(isHost) {}

EnetLink::~EnetLink() {
    tappedLinks().erase(host_);
    if (peer_ != nullptr) {
        enet_peer_reset(peer_);
    }
    enet_host_destroy(host_);
}

std::unique_ptr<EnetLink> EnetLink::listen(uint16_t port, std::string* error) {
    if (!startEnet(error)) {
        return nullptr;
    }
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    ENetHost* const host = enet_host_create(&address, kHostPeers, kChannels, 0, 0);
    if (host == nullptr) {
        *error = "cannot listen on UDP port " + std::to_string(port) + " (is another game using it?)";
        return nullptr;
    }
    std::unique_ptr<EnetLink> link(new EnetLink(host, true));
    ENetAddress bound;
    link->port_ = enet_socket_get_address(host->socket, &bound) == 0 ? bound.port : port;
    return link;
}

std::unique_ptr<EnetLink> EnetLink::connect(const std::string& hostName, uint16_t port, std::string* error) {
    if (!startEnet(error)) {
        return nullptr;
    }
    ENetAddress address;
    if (enet_address_set_host(&address, hostName.c_str()) != 0) {
        *error = "cannot find an IPv4 address for " + hostName + " (online play speaks IPv4 only)";
        return nullptr;
    }
    address.port = port;
    ENetHost* const host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (host == nullptr) {
        *error = "cannot open a UDP socket";
        return nullptr;
    }
    std::unique_ptr<EnetLink> link(new EnetLink(host, false));
    if (!link->connectTo(address.host, port)) {
        *error = "cannot start connecting to " + hostName;
        return nullptr;
    }
    return link;
}

std::unique_ptr<EnetLink> EnetLink::unconnected(std::string* error) {
    if (!startEnet(error)) {
        return nullptr;
    }
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    ENetHost* const host = enet_host_create(&any, 1, kChannels, 0, 0);
    if (host == nullptr) {
        *error = "cannot open a UDP socket";
        return nullptr;
    }
    return std::unique_ptr<EnetLink>(new EnetLink(host, false));
}

bool EnetLink::connectTo(uint32_t host, uint16_t port) {
    if (peer_ != nullptr) {
        enet_peer_reset(peer_);
    }
    ENetAddress address;
    address.host = host;
    address.port = port;
    peer_ = enet_host_connect(host_, &address, kChannels, 0);
    if (peer_ == nullptr) {
        return false;
    }
    enet_peer_timeout(peer_, kRetryBackoffLimit, kTimeoutMs, kTimeoutMs);
    port_ = port;
    connectDeadlineMs_ = steadyMilliseconds() + kConnectSeconds * 1000;
    return true;
}

uint32_t EnetLink::peerHost() const {
    return peer_ != nullptr && state_ == LinkState::Connected ? peer_->address.host : 0;
}

uint16_t EnetLink::peerPort() const {
    return peer_ != nullptr && state_ == LinkState::Connected ? peer_->address.port : 0;
}

int EnetLink::socketHandle() const {
    return static_cast<int>(host_->socket);
}

void EnetLink::setTap(DatagramTap* tap) {
    tap_ = tap;
    if (tap == nullptr) {
        tappedLinks().erase(host_);
        host_->intercept = nullptr;
    } else {
        tappedLinks()[host_] = this;
        host_->intercept = intercept;
    }
}

int EnetLink::intercept(ENetHost* host, ENetEvent*) {
    const auto found = tappedLinks().find(host);
    if (found == tappedLinks().end() || found->second->tap_ == nullptr) {
        return 0;
    }
    return found->second->tap_->take(host->receivedData, host->receivedDataLength, host->receivedAddress.host,
                                     host->receivedAddress.port)
               ? 1
               : 0;
}

bool EnetLink::sendRaw(uint32_t host, uint16_t port, const std::vector<uint8_t>& data, int ttl) {
    ENetAddress address;
    address.host = host;
    address.port = port;
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(data.data());
    buffer.dataLength = data.size();
    const int limited = ttl > 0 ? ttl : kDefaultTtl;
    if (ttl > 0) {
        setsockopt(host_->socket, IPPROTO_IP, IP_TTL, &limited, sizeof limited);
    }
    const bool sent = enet_socket_send(host_->socket, &address, &buffer, 1) == static_cast<int>(data.size());
    if (ttl > 0) {
        setsockopt(host_->socket, IPPROTO_IP, IP_TTL, &kDefaultTtl, sizeof kDefaultTtl);
    }
    return sent;
}

void EnetLink::accept(ENetPeer* peer) {
    peer_ = peer;
    state_ = LinkState::Connected;
    // Never drop unreliable packets to ease congestion: each carries inputs the other side needs.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    enet_peer_timeout(peer, kRetryBackoffLimit, kTimeoutMs, kTimeoutMs);
    enet_peer_ping_interval(peer, kPingIntervalMs);
}

void EnetLink::service(int waitMs) {
    ENetEvent event;
    int wait = waitMs;
    while (state_ != LinkState::Closed && enet_host_service(host_, &event, static_cast<enet_uint32>(wait)) > 0) {
        wait = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (isHost_ && peer_ != nullptr) {
                    enet_peer_disconnect_now(event.peer, kRefusedBusy);  // one guest at a time
                } else {
                    accept(event.peer);
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (event.peer == peer_ && state_ == LinkState::Connected) {
                    received_.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                }
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (event.peer == peer_) {
                    closeReason_ = event.data == kRefusedBusy        ? "the host is already playing with someone"
                                   : state_ == LinkState::Connected ? "the connection was lost"
                                                                    : "nothing answered at that address";
                    state_ = LinkState::Closed;
                    peer_ = nullptr;
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    if (state_ == LinkState::Waiting && peer_ != nullptr && !isHost_ && steadyMilliseconds() > connectDeadlineMs_) {
        closeReason_ = "nothing answered within " + std::to_string(kConnectSeconds) + " seconds";
        state_ = LinkState::Closed;
    }
    countBytes();
}

void EnetLink::flush() {
    enet_host_flush(host_);
    countBytes();
}

void EnetLink::close() {
    if (peer_ == nullptr || state_ != LinkState::Connected) {
        return;
    }
    enet_peer_disconnect_later(peer_, 0);
    const int64_t deadline = steadyMilliseconds() + kCloseWaitMs;
    ENetEvent event;
    while (steadyMilliseconds() < deadline && enet_host_service(host_, &event, 10) >= 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == peer_) {
            peer_ = nullptr;
            break;
        }
    }
    state_ = LinkState::Closed;
    closeReason_ = "this side left";
    countBytes();
}

void EnetLink::send(const Bytes& message, Delivery delivery) {
    if (state_ != LinkState::Connected) {
        return;
    }
    const bool reliable = delivery == Delivery::Reliable;
    ENetPacket* const packet = enet_packet_create(
        message.data(), message.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (packet != nullptr && enet_peer_send(peer_, reliable ? kReliableChannel : kInputChannel, packet) != 0) {
        enet_packet_destroy(packet);
    }
}

bool EnetLink::receive(Bytes* message) {
    if (received_.empty()) {
        return false;
    }
    *message = std::move(received_.front());
    received_.pop_front();
    return true;
}

void EnetLink::countBytes() {
    sentBytes_ += host_->totalSentData;
    receivedBytes_ += host_->totalReceivedData;
    host_->totalSentData = 0;
    host_->totalReceivedData = 0;
}
