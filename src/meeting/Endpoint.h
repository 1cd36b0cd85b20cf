// Endpoint: an IPv4 address and UDP port, as the network library and the meeting's messages carry it.
#ifndef KICKABOUT_MEETING_ENDPOINT_H
#define KICKABOUT_MEETING_ENDPOINT_H

#include <cstdint>
#include <string>

#include "net/Address.h"

struct Endpoint {
    uint32_t host = 0;  // in network byte order, as ENet keeps it
    uint16_t port = 0;
    bool operator==(const Endpoint& o) const { return host == o.host && port == o.port; }
    bool operator!=(const Endpoint& o) const { return !(*this == o); }
};

// "203.0.113.7:30305".
std::string endpointText(const Endpoint& endpoint);
// Reads "A.B.C.D:PORT" (port 1 to 65535); false when it is anything else.
bool readEndpoint(const std::string& text, Endpoint* endpoint);

#endif
