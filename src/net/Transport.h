// Transport: how a session's messages reach the other side, and the link an online match runs over:
// ENet in the game, a scripted fake in tests.
#ifndef KICKABOUT_NET_TRANSPORT_H
#define KICKABOUT_NET_TRANSPORT_H

#include <cstdint>
#include <string>

#include "net/Protocol.h"

enum class Delivery { Unreliable, Reliable };

class Transport {
public:
    virtual ~Transport() = default;
    virtual void send(const Bytes& message, Delivery delivery) = 0;
    // The next message from the other side, if one has arrived.
    virtual bool receive(Bytes* message) = 0;
    // False once the other side is gone or unreachable.
    virtual bool open() const = 0;
};

enum class LinkState { Waiting, Connected, Closed };

// A transport that first connects, is handled between ticks, and is closed when the match is left.
class MatchLink : public Transport {
public:
    // Handles what the network brought, waiting up to `waitMs` for something to arrive.
    virtual void service(int waitMs) = 0;
    // Sends what is queued now rather than at the next service().
    virtual void flush() = 0;
    // Says goodbye, letting the last reliable messages go out first.
    virtual void close() = 0;

    virtual LinkState state() const = 0;
    // Why the link closed, for the message shown.
    virtual const std::string& closeReason() const = 0;
    // The port this side listens on (a host) or connects to (a guest).
    virtual uint16_t port() const = 0;
    virtual uint64_t sentBytes() const = 0;
    virtual uint64_t receivedBytes() const = 0;
};

#endif
