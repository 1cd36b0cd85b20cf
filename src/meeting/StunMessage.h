// StunMessage: STUN and TURN messages (a header, then attributes) written and read with every length
// checked, with the long-term credentials' MESSAGE-INTEGRITY.
#ifndef KICKABOUT_MEETING_STUNMESSAGE_H
#define KICKABOUT_MEETING_STUNMESSAGE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meeting/Endpoint.h"

using StunTransaction = std::array<uint8_t, 12>;
using Bytes16 = std::array<uint8_t, 16>;

namespace stun {
constexpr size_t kHeaderBytes = 20;
constexpr uint32_t kMagicCookie = 0x2112A442;
// Methods; a response is the method with class bits: success 0x0100, error 0x0110; an indication 0x0010.
constexpr uint16_t kBinding = 0x0001;
constexpr uint16_t kAllocate = 0x0003;
constexpr uint16_t kRefresh = 0x0004;
constexpr uint16_t kSend = 0x0006;
constexpr uint16_t kData = 0x0007;
constexpr uint16_t kCreatePermission = 0x0008;
constexpr uint16_t kChannelBind = 0x0009;
constexpr uint16_t kSuccess = 0x0100;
constexpr uint16_t kError = 0x0110;
constexpr uint16_t kIndication = 0x0010;
// Attributes.
constexpr uint16_t kMappedAddress = 0x0001;
constexpr uint16_t kUsername = 0x0006;
constexpr uint16_t kMessageIntegrity = 0x0008;
constexpr uint16_t kErrorCode = 0x0009;
constexpr uint16_t kChannelNumber = 0x000C;
constexpr uint16_t kLifetime = 0x000D;
constexpr uint16_t kXorPeerAddress = 0x0012;
constexpr uint16_t kDataAttribute = 0x0013;
constexpr uint16_t kRealm = 0x0014;
constexpr uint16_t kNonce = 0x0015;
constexpr uint16_t kXorRelayedAddress = 0x0016;
constexpr uint16_t kRequestedTransport = 0x0019;
constexpr uint16_t kXorMappedAddress = 0x0020;
}  // namespace stun

struct StunMessage {
    uint16_t type = 0;
    StunTransaction transaction{};
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> attributes;

    // The first attribute of `type`, or null.
    const std::vector<uint8_t>* find(uint16_t type) const;
    // An address attribute (xored or plain) as an endpoint; false when missing or not IPv4.
    bool address(uint16_t type, Endpoint* endpoint) const;
    std::string text(uint16_t type) const;
    // The error code of an error response (e.g. 401), 0 when none.
    int errorCode() const;
};

// True when `data` has the form of a STUN message (any, not only ours).
bool looksLikeStun(const uint8_t* data, size_t length);
// Reads a whole message; false when any length is wrong.
bool readStunMessage(const uint8_t* data, size_t length, StunMessage* message);

// Builds a message attribute by attribute.
class StunWriter {
public:
    // A fresh random transaction id when `transaction` is null.
    StunWriter(uint16_t type, const StunTransaction* transaction = nullptr);
    StunWriter& add(uint16_t type, const std::vector<uint8_t>& value);
    StunWriter& add(uint16_t type, const std::string& value);
    StunWriter& addXorAddress(uint16_t type, const Endpoint& endpoint);
    const StunTransaction& transaction() const { return transaction_; }
    // The message as it goes; with a `key`, a MESSAGE-INTEGRITY over it last.
    std::vector<uint8_t> finish(const Bytes16* key = nullptr);

private:
    std::vector<uint8_t> bytes_;
    StunTransaction transaction_;
};

// The long-term credentials' key: MD5 of "user:realm:password".
Bytes16 longTermKey(const std::string& user, const std::string& realm, const std::string& password);

#endif
