// StunMessage: the wire form of STUN messages, and HMAC-SHA1 over it for the integrity (nettle).
#include "meeting/StunMessage.h"

#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <sodium.h>

#include <cstring>

// Converts between STUN's big-endian wire form and the structures used here. Reading checks the
// header, then splits the attributes into a StunMessage, whose address, text and errorCode all
// look values up through find. Writing starts with a header whose length is zero, appends
// attributes padded to four bytes, and is complete only after finish has filled in the length.
// Endpoint hosts are kept in network byte order, so they are converted on the way in and out.
static constexpr uint8_t kFamilyIpv4 = 0x01;
static constexpr size_t kIntegrityBytes = 20;

static uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
static uint32_t read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
static void put16(std::vector<uint8_t>* bytes, size_t at, uint16_t value) {
    (*bytes)[at] = static_cast<uint8_t>(value >> 8);
    (*bytes)[at + 1] = static_cast<uint8_t>(value);
}
static void append16(std::vector<uint8_t>* bytes, uint16_t value) {
    bytes->push_back(static_cast<uint8_t>(value >> 8));
    bytes->push_back(static_cast<uint8_t>(value));
}
static void append32(std::vector<uint8_t>* bytes, uint32_t value) {
    append16(bytes, static_cast<uint16_t>(value >> 16));
    append16(bytes, static_cast<uint16_t>(value));
}
// An address in network byte order as the number it is, and back.
static uint32_t addressNumber(uint32_t host) {
    const uint8_t* const b = reinterpret_cast<const uint8_t*>(&host);
    return read32(b);
}
static uint32_t networkOrder(uint32_t number) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(number >> 24), static_cast<uint8_t>(number >> 16),
                              static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)};
    uint32_t host;
    std::memcpy(&host, bytes, sizeof host);
    return host;
}

bool looksLikeStun(const uint8_t* data, size_t length) {
    // The size test must come first, as the others read up to the eighth byte. The header's length
    // field leaves out the header itself, so a 32-byte message must say 12; a datagram with bytes
    // missing or left over is refused.
    return length >= stun::kHeaderBytes && (data[0] & 0xC0) == 0 && read32(data + 4) == stun::kMagicCookie &&
           stun::kHeaderBytes + read16(data + 2) == length;
}

bool readStunMessage(const uint8_t* data, size_t length, StunMessage* message) {
    if (!looksLikeStun(data, length)) {
        return false;
    }
    StunMessage read;
    read.type = read16(data);
    std::memcpy(read.transaction.data(), data + 8, read.transaction.size());
    for (size_t at = stun::kHeaderBytes; at < length;) {
        if (at + 4 > length) {
            return false;
        }
        const uint16_t type = read16(data + at);
        const size_t valueLength = read16(data + at + 2);
        // Checked before the value is copied, and without its padding, so a last attribute that
        // lacks padding is still taken.
        if (at + 4 + valueLength > length) {
            return false;
        }
        read.attributes.emplace_back(type, std::vector<uint8_t>(data + at + 4, data + at + 4 + valueLength));
        // The length field counts the value alone, but the next attribute starts on a multiple of
        // four: a 5-byte value moves `at` by 4 + 8 = 12.
        at += 4 + ((valueLength + 3) & ~size_t{3});
    }
    *message = std::move(read);
    return true;
}

// The pointer leads into `attributes`, so it holds only while the message lives and its attributes
// are unchanged.
const std::vector<uint8_t>* StunMessage::find(uint16_t type) const {
    for (const auto& attribute : attributes) {
        if (attribute.first == type) {
            return &attribute.second;
        }
    }
    return nullptr;
}

bool StunMessage::address(uint16_t type, Endpoint* endpoint) const {
    const std::vector<uint8_t>* const value = find(type);
    if (value == nullptr || value->size() < 8 || (*value)[1] != kFamilyIpv4) {
        return false;
    }
    // Every type but the plain mapped address is read as xored. Port 30305 (0x7661) travels as
    // 0x5773, and the xor with 0x2112 brings it back.
    const bool xored = type != stun::kMappedAddress;
    uint16_t port = read16(value->data() + 2);
    uint32_t number = read32(value->data() + 4);
    if (xored) {
        port ^= static_cast<uint16_t>(stun::kMagicCookie >> 16);
        number ^= stun::kMagicCookie;
    }
    endpoint->host = networkOrder(number);
    endpoint->port = port;
    return true;
}

std::string StunMessage::text(uint16_t type) const {
    const std::vector<uint8_t>* const value = find(type);
    return value == nullptr ? "" : std::string(value->begin(), value->end());
}

int StunMessage::errorCode() const {
    const std::vector<uint8_t>* const value = find(stun::kErrorCode);
    if (value == nullptr || value->size() < 4) {
        return 0;
    }
    // The hundreds sit in the low three bits of the third byte and the rest in the fourth: 4 and 1
    // make 401.
    return ((*value)[2] & 0x07) * 100 + (*value)[3];
}

StunWriter::StunWriter(uint16_t type, const StunTransaction* transaction) : bytes_(stun::kHeaderBytes, 0) {
    if (transaction != nullptr) {
        transaction_ = *transaction;
    } else {
        randombytes_buf(transaction_.data(), transaction_.size());
    }
    put16(&bytes_, 0, type);
    put16(&bytes_, 4, static_cast<uint16_t>(stun::kMagicCookie >> 16));
    put16(&bytes_, 6, static_cast<uint16_t>(stun::kMagicCookie));
    std::memcpy(bytes_.data() + 8, transaction_.data(), transaction_.size());
}

StunWriter& StunWriter::add(uint16_t type, const std::vector<uint8_t>& value) {
    append16(&bytes_, type);
    append16(&bytes_, static_cast<uint16_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    // The padding is added after the length was written, so the length still tells the value's
    // true size.
    bytes_.resize((bytes_.size() + 3) & ~size_t{3}, 0);
    return *this;
}

StunWriter& StunWriter::add(uint16_t type, const std::string& value) {
    return add(type, std::vector<uint8_t>(value.begin(), value.end()));
}

StunWriter& StunWriter::addXorAddress(uint16_t type, const Endpoint& endpoint) {
    std::vector<uint8_t> value = {0, kFamilyIpv4};
    append16(&value, static_cast<uint16_t>(endpoint.port ^ (stun::kMagicCookie >> 16)));
    append32(&value, addressNumber(endpoint.host) ^ stun::kMagicCookie);
    return add(type, value);
}

std::vector<uint8_t> StunWriter::finish(const Bytes16* key) {
    if (key != nullptr) {
        // The integrity covers the header with its length counting the integrity attribute itself.
        put16(&bytes_, 2, static_cast<uint16_t>(bytes_.size() - stun::kHeaderBytes + 4 + kIntegrityBytes));
        hmac_sha1_ctx hmac;
        hmac_sha1_set_key(&hmac, key->size(), key->data());
        hmac_sha1_update(&hmac, bytes_.size(), bytes_.data());
        std::vector<uint8_t> digest(kIntegrityBytes);
        hmac_sha1_digest(&hmac, digest.size(), digest.data());
        add(stun::kMessageIntegrity, digest);
    }
    // Without a key this is the first time the length is set; with one it gives the same number as
    // above.
    put16(&bytes_, 2, static_cast<uint16_t>(bytes_.size() - stun::kHeaderBytes));
    return bytes_;
}

Bytes16 longTermKey(const std::string& user, const std::string& realm, const std::string& password) {
    const std::string text = user + ":" + realm + ":" + password;
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    Bytes16 key;
    md5_digest(&md5, key.size(), key.data());
    return key;
}
