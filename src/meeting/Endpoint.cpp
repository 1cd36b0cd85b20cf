// Endpoint: reading and writing endpoints, and which addresses are private.
#include "meeting/Endpoint.h"

#include <arpa/inet.h>

#include "net/Address.h"

// Writes an endpoint as dotted IPv4 text with its port and reads it back. The host stays in
// network byte order both ways, as inet_ntop and inet_pton use it, while the port is a plain
// number.
std::string endpointText(const Endpoint& endpoint) {
    in_addr address;
    address.s_addr = endpoint.host;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(endpoint.port);
}

bool readEndpoint(const std::string& text, Endpoint* endpoint) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    in_addr address;
    uint16_t port = 0;
    std::string error;
    if (inet_pton(AF_INET, text.substr(0, colon).c_str(), &address) != 1 ||
        !parsePort(text.substr(colon + 1), &port, &error)) {
        return false;
    }
    // Both fields are set only after the whole text has parsed, so a failed read leaves the
    // caller's endpoint untouched.
    endpoint->host = address.s_addr;
    endpoint->port = port;
    return true;
}
