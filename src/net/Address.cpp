// Address: the one reading of HOST[:PORT], each part checked, with the reason for what is refused.
#include "net/Address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "files/OneLine.h"
#include "net/OnlineLimits.h"

// Reads HOST[:PORT] text into its parts, writes such text back, and tells whether an IPv4 address
// lies in a private range. parseHostPort bounds the length, then split cuts the text without
// judging its characters, and hostProblem and portProblem check the pieces. Each step hands back a
// reason, with "" for success, and the first reason skips the later checks. The caller's host and
// port are written only once all of them have passed.
static bool hostCharacter(char c, bool inAddress) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || (inAddress && c == ':');
}

// Why `host` is no host name or address, or "".
static std::string hostProblem(const std::string& host, bool bracketed) {
    if (host.empty()) {
        return "no host given";
    }
    if (host.size() > kLongestHost) {
        return "the host is longer than " + std::to_string(kLongestHost) + " characters";
    }
    // Without brackets, split leaves a colon in the host only when the text had several, as in
    // "::1", so here a colon marks an address.
    const bool inAddress = bracketed || host.find(':') != std::string::npos;
    for (const char c : host) {
        if (!hostCharacter(c, inAddress)) {
            return "'" + host + "' is no host name or address";
        }
    }
    return "";
}

// Why `digits` is no port from 1 to kHighestPort, or "" with the port stored.
static std::string portProblem(const std::string& digits, std::optional<uint16_t>* port) {
    if (digits.empty()) {
        return "no port given";
    }
    long value = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return "port '" + digits + "' is not a number";
        }
        // Capping at 65536 keeps any number of digits from overflowing: "99999" ends as 65536, and
        // further digits stay at the cap. The loop still runs on, so a later letter is reported as
        // such.
        value = std::min<long>(value * 10 + (c - '0'), kHighestPort + 1L);
    }
    if (value > kHighestPort) {
        return "port " + digits + " is above " + std::to_string(kHighestPort);
    }
    if (value == 0) {
        return "port 0 is below 1";
    }
    *port = static_cast<uint16_t>(value);
    return "";
}

// Splits the text into its host and port parts; "" or why it cannot.
static std::string split(const std::string& text, std::string* host, std::string* port, bool* hasPort,
                         bool* bracketed) {
    *bracketed = !text.empty() && text[0] == '[';
    *hasPort = false;
    if (*bracketed) {
        // For "[::1]:30305" the host is "::1" and the rest ":30305". "[]" yields an empty host,
        // which hostProblem refuses.
        const size_t close = text.find(']');
        if (close == std::string::npos) {
            return "no ']' after '['";
        }
        *host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') {
            return "'" + rest + "' after ']'";
        }
        *hasPort = !rest.empty();
        *port = *hasPort ? rest.substr(1) : "";
        return "";
    }
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon != text.rfind(':')) {
        *host = text;
        return "";
    }
    *host = text.substr(0, colon);
    *port = text.substr(colon + 1);
    *hasPort = true;
    return host->empty() ? "no host before ':'" : "";
}

bool parseHostPort(const std::string& text, std::string* host, std::optional<uint16_t>* port, std::string* error) {
    if (text.size() > kLongestHostPort) {
        *error = "longer than " + std::to_string(kLongestHostPort) + " characters";
        return false;
    }
    std::string hostPart;
    std::string portPart;
    bool hasPort = false;
    bool bracketed = false;
    *error = split(text, &hostPart, &portPart, &hasPort, &bracketed);
    if (error->empty()) {
        *error = hostProblem(hostPart, bracketed);
    }
    std::optional<uint16_t> portNumber;
    if (error->empty() && hasPort) {
        *error = portPart.empty() ? "no port after ':'" : portProblem(portPart, &portNumber);
    }
    if (!error->empty()) {
        *error = oneLine(*error);
        return false;
    }
    *host = hostPart;
    *port = portNumber;
    return true;
}

bool parsePort(const std::string& digits, uint16_t* port, std::string* error) {
    std::optional<uint16_t> number;
    *error = portProblem(digits, &number);
    // portProblem stores a number only when it succeeds, so an empty one means failure.
    if (!number) {
        return false;
    }
    *port = *number;
    return true;
}

std::string hostPortText(const std::string& host, uint16_t port) {
    // Without brackets "::1" and 30305 would become "::1:30305", which reads back as one host with
    // no port.
    const bool address = host.find(':') != std::string::npos;
    return (address ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool isPrivateAddress(uint32_t host) {
    const uint32_t a = ntohl(host);
    const auto within = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return within(0x0A000000, 8) || within(0xAC100000, 12) || within(0xC0A80000, 16) || within(0x64400000, 10) ||
           within(0x7F000000, 8) || within(0x00000000, 8);
}

bool isPrivateAddress(const std::string& address) {
    in_addr parsed;
    // `parsed` is filled only when inet_pton returns 1, so that test must come first.
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1 && isPrivateAddress(parsed.s_addr);
}
