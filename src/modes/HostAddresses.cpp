// HostAddresses: the router's answer and this machine's addresses as lines a host reads out to a friend.
#include "modes/HostAddresses.h"

#include <algorithm>
#include <sstream>

#include "net/Address.h"

// Builds the text lines a host shows, in a fixed order: the internet address, this machine's own
// addresses, then other games found nearby. The list of own addresses serves twice, for the lines
// themselves and to recognise this game among those announced.
static constexpr char kInternet[] = "Over the internet: ";
static constexpr char kThisNetwork[] = "On this network: ";

// This machine's addresses, the one the router named first, each once.
static std::vector<std::string> ownAddresses(const PortMapping* mapping, const std::string& localAddresses) {
    std::vector<std::string> own;
    if (mapping != nullptr && !mapping->localAddress.empty()) {
        own.push_back(mapping->localAddress);
    }
    // Reading by words skips repeated spaces, and an empty text adds nothing.
    std::istringstream words(localAddresses);
    for (std::string address; words >> address;) {
        if (std::find(own.begin(), own.end(), address) == own.end()) {
            own.push_back(address);
        }
    }
    return own;
}

std::vector<std::string> hostAddressLines(const PortMapping* mapping, uint16_t port, const std::string& localAddresses,
                                          const std::vector<FoundGame>& games) {
    std::vector<std::string> lines = {kInternet + describeMapping(mapping, port)};
    const std::vector<std::string> own = ownAddresses(mapping, localAddresses);
    for (const std::string& address : own) {
        lines.push_back(kThisNetwork + hostPortText(address, port));
    }
    if (own.empty()) {
        lines.push_back(kThisNetwork + std::string("no address (this machine is on no network)"));
    }
    for (const FoundGame& game : games) {
        // Both port and address must match: a second game on this machine under another port is
        // still listed, as is another machine's game on the same port.
        const bool thisGame =
            game.port == port && std::find(own.begin(), own.end(), game.address) != own.end();
        if (!thisGame) {
            lines.push_back("Also on this network: " + describeFoundGame(game));
        }
    }
    return lines;
}
