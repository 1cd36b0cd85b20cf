// Address: HOST[:PORT] as the player writes it, on the command line, in the Join screen or in a tool,
// read in one way everywhere.
#ifndef KICKABOUT_NET_ADDRESS_H
#define KICKABOUT_NET_ADDRESS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The longest host name the name system allows.
constexpr size_t kLongestHost = 253;
// The longest HOST:PORT text, the one bound for what is read and what is written: the longest host
// in brackets and ":65535". Whatever parseHostPort reads, hostPortText writes within it.
constexpr size_t kLongestHostPort = 1 + kLongestHost + 1 + 6;

// Reads HOST, HOST:PORT, [ADDRESS] or [ADDRESS]:PORT; text with several colons and no brackets is one
// host (an IPv6 address). A host is letters, digits, '.', '-', '_' (and ':' in an address). `port` is
// left empty when the text names none. False, with why in `error` (one short clause), when malformed.
bool parseHostPort(const std::string& text, std::string* host, std::optional<uint16_t>* port, std::string* error);

// Reads a port number from 1 to 65535 alone; false with why in `error`.
bool parsePort(const std::string& digits, uint16_t* port, std::string* error);

// 10/8, 172.16/12, 192.168/16 and 100.64/10 (shared by carrier-grade NAT), loopback and 0/8: no one
// on the internet reaches these. `host` is in network byte order.
bool isPrivateAddress(uint32_t host);
// The same for an IPv4 address as text; false for anything that is not one.
bool isPrivateAddress(const std::string& address);

// The text parseHostPort reads back as `host` and `port`: "example.org:30305", "[::1]:30305".
std::string hostPortText(const std::string& host, uint16_t port);

#endif
