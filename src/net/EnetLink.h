// EnetLink: the one ENet connection of an online match: a host that accepts a single guest, or a guest.
#ifndef KICKABOUT_NET_ENETLINK_H
#define KICKABOUT_NET_ENETLINK_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/Transport.h"

struct _ENetHost;
struct _ENetPeer;

// A guest that hears nothing back for this long gives up.
constexpr int kConnectSeconds = 5;

// Something that shares the link's socket (asking STUN, punching): it sees each datagram before the
// network library does and takes those that are its own.
class DatagramTap {
public:
    virtual ~DatagramTap() = default;
    // `host` in network byte order. True: the datagram was this tap's, the network library never sees it.
    virtual bool take(const uint8_t* data, size_t length, uint32_t host, uint16_t port) = 0;
};

class EnetLink : public MatchLink {
public:
    ~EnetLink() override;
    EnetLink(const EnetLink&) = delete;
    EnetLink& operator=(const EnetLink&) = delete;

    // Listens on every IPv4 interface at `port` (0: any free port; see port()).
    static std::unique_ptr<EnetLink> listen(uint16_t port, std::string* error);
    // Starts connecting to `host`:`port`; service() tells when it is up or has failed.
    static std::unique_ptr<EnetLink> connect(const std::string& host, uint16_t port, std::string* error);
    // A guest's socket on any free port that connects later, once it knows where to (connectTo).
    static std::unique_ptr<EnetLink> unconnected(std::string* error);
    // Starts connecting to `host` (network byte order):`port`, dropping any earlier attempt; false when
    // it cannot even start.
    bool connectTo(uint32_t host, uint16_t port);
    // The other side's address (network byte order) and port once connected, 0 before.
    uint32_t peerHost() const;
    uint16_t peerPort() const;
    // The socket's handle, for waiting on it beside others.
    int socketHandle() const;

    // Shows each datagram that arrives to `tap` first (null: none).
    void setTap(DatagramTap* tap);
    // Sends `data` from the link's own socket, so that it leaves through the same router mapping as the
    // match's; a `ttl` of 0 keeps the system's hop limit.
    bool sendRaw(uint32_t host, uint16_t port, const std::vector<uint8_t>& data, int ttl = 0);

    // Handles what the network brought, waiting up to `waitMs` for something: accepts the first guest,
    // refuses any other, and keeps the accepted side's messages for receive().
    void service(int waitMs) override;
    void flush() override;
    // Says goodbye and waits up to a second for the last reliable messages to be delivered.
    void close() override;

    LinkState state() const override { return state_; }
    const std::string& closeReason() const override { return closeReason_; }
    uint16_t port() const override { return port_; }
    uint64_t sentBytes() const override { return sentBytes_; }
    uint64_t receivedBytes() const override { return receivedBytes_; }

    void send(const Bytes& message, Delivery delivery) override;
    bool receive(Bytes* message) override;
    bool open() const override { return state_ == LinkState::Connected; }

private:
    EnetLink(_ENetHost* host, bool isHost);
    void accept(_ENetPeer* peer);
    void countBytes();
    static int intercept(_ENetHost* host, struct _ENetEvent* event);

    _ENetHost* host_;
    _ENetPeer* peer_ = nullptr;
    const bool isHost_;
    LinkState state_ = LinkState::Waiting;
    std::string closeReason_;
    uint16_t port_ = 0;
    int64_t connectDeadlineMs_ = 0;
    uint64_t sentBytes_ = 0;
    uint64_t receivedBytes_ = 0;
    std::deque<Bytes> received_;
    DatagramTap* tap_ = nullptr;
};

#endif
