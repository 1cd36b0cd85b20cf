// HostAddresses: the lines a waiting host shows: each address a friend could type, saying which is
// for over the internet and which for this network, and the other games found on this network.
#ifndef KICKABOUT_MODES_HOSTADDRESSES_H
#define KICKABOUT_MODES_HOSTADDRESSES_H

#include <cstdint>
#include <string>
#include <vector>

#include "discovery/Discovery.h"
#include "portmap/PortMapper.h"

// `mapping`: what the router said, null when the host does not ask it; `port`: the port hosted on;
// `localAddresses`: this machine's addresses, separated by spaces (localAddresses() gives them);
// `games`: the games announced on this network (this one among them is left out).
// "Over the internet: 203.0.113.7:30305", "On this network: 192.168.1.20:30305", ...
std::vector<std::string> hostAddressLines(const PortMapping* mapping, uint16_t port, const std::string& localAddresses,
                                          const std::vector<FoundGame>& games);

#endif
