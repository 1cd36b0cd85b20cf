// Endpoint: reading and writing endpoints, and which addresses are private.
#include "meeting/Endpoint.h"

#include <arpa/inet.h>

#include "net/Address.h"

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
    endpoint->host = address.s_addr;
    endpoint->port = port;
    return true;
}

bool isPrivateAddress(uint32_t host) {
    const uint32_t a = ntohl(host);
    const auto within = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return within(0x0A000000, 8) || within(0xAC100000, 12) || within(0xC0A80000, 16) || within(0x64400000, 10) ||
           within(0x7F000000, 8) || within(0x00000000, 8);
}
