// Transport: how a session's messages reach the other side: ENet in the game, a scripted fake in tests.
#ifndef KICKABOUT_NET_TRANSPORT_H
#define KICKABOUT_NET_TRANSPORT_H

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

#endif
