// Stun: binding requests and answers, read with every length checked.
#include "meeting/Stun.h"

#include <sodium.h>

#include <cstring>

static constexpr size_t kHeaderBytes = 20;
static constexpr uint32_t kMagicCookie = 0x2112A442;
static constexpr uint16_t kBindingSuccess = 0x0101;
static constexpr uint16_t kMappedAddress = 0x0001;
static constexpr uint16_t kXorMappedAddress = 0x0020;
static constexpr uint8_t kFamilyIpv4 = 0x01;

static uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
static uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
static uint32_t toNetworkOrder(uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    uint32_t host;
    std::memcpy(&host, bytes, sizeof host);
    return host;
}

std::vector<uint8_t> stunBindingRequest(StunTransaction* transaction) {
    randombytes_buf(transaction->data(), transaction->size());
    std::vector<uint8_t> request(kHeaderBytes, 0);
    request[1] = 0x01;  // a binding request, with no attributes
    for (int i = 0; i < 4; ++i) {
        request[4 + i] = static_cast<uint8_t>(kMagicCookie >> (24 - 8 * i));
    }
    std::memcpy(request.data() + 8, transaction->data(), transaction->size());
    return request;
}

bool looksLikeStun(const uint8_t* data, size_t length) {
    return length >= kHeaderBytes && (data[0] & 0xC0) == 0 && read32(data + 4) == kMagicCookie &&
           kHeaderBytes + read16(data + 2) == length;
}

// Reads one address attribute's value; false when it is not a whole IPv4 address.
static bool readAddress(const uint8_t* value, uint16_t length, bool xored, Endpoint* mapped) {
    if (length < 8 || value[1] != kFamilyIpv4) {
        return false;
    }
    uint16_t port = read16(value + 2);
    uint32_t address = read32(value + 4);
    if (xored) {
        port ^= static_cast<uint16_t>(kMagicCookie >> 16);
        address ^= kMagicCookie;
    }
    mapped->host = toNetworkOrder(address);
    mapped->port = port;
    return true;
}

bool readBindingAnswer(const uint8_t* data, size_t length, const StunTransaction& transaction, Endpoint* mapped) {
    if (!looksLikeStun(data, length) || read16(data) != kBindingSuccess ||
        std::memcmp(data + 8, transaction.data(), transaction.size()) != 0) {
        return false;
    }
    bool found = false;
    for (size_t at = kHeaderBytes; at + 4 <= length;) {
        const uint16_t type = read16(data + at);
        const uint16_t valueLength = read16(data + at + 2);
        if (at + 4 + valueLength > length) {
            return false;
        }
        if (type == kXorMappedAddress && readAddress(data + at + 4, valueLength, true, mapped)) {
            return true;  // the xored form is the one to trust when both come
        }
        if (type == kMappedAddress) {
            found = readAddress(data + at + 4, valueLength, false, mapped) || found;
        }
        at += 4 + ((valueLength + 3u) & ~3u);
    }
    return found;
}
