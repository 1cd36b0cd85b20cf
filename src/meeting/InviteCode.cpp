// InviteCode: making, reading and deriving from invite codes, with libsodium.
#include "meeting/InviteCode.h"

#include <sodium.h>

#include <cctype>
#include <cstring>

// Makes and reads codes in one grouped form, stretches a code into a master key with Argon2id, and
// splits that master into the sealing key and the meeting topic. The hash covers the code's exact
// characters, so both sides must derive from the grouped capitals that newInviteCode and
// readInviteCode give: a missing dash would yield another key and topic. A sealed message is the
// nonce, then the authentication tag and the encrypted text, and openMessage relies on that
// layout.
static constexpr size_t kAlphabetSize = sizeof kCodeAlphabet - 1;
static constexpr char kGroupSeparator = '-';
// The hash's salt is fixed, so that both sides derive the same; it only keeps this game's derivation
// apart from any other's.
static constexpr char kSalt[crypto_pwhash_SALTBYTES + 1] = "kickabout-invite";
static_assert(sizeof kSalt - 1 == crypto_pwhash_SALTBYTES, "the salt fills the hash's salt exactly");
// Work and memory of the code's hash: about a tenth of a second here.
static constexpr unsigned long long kHashOps = 3;
static constexpr size_t kHashMemory = 32u << 20;
static constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "kickmeet";
static constexpr uint64_t kKeyId = 1;
static constexpr uint64_t kTopicId = 2;
static constexpr size_t kTopicBytes = 16;
static constexpr char kTopicPrefix[] = "kickabout/invite/";

static bool sodiumReady() {
    // The static runs sodium_init once, at the first call; the result 1 means it was already
    // initialised, so only a negative one is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string newInviteCode() {
    if (!sodiumReady()) {
        return "";
    }
    std::string code;
    for (int i = 0; i < kCodeLength; ++i) {
        if (i > 0 && i % kCodeGroupLength == 0) {
            code += kGroupSeparator;
        }
        // randombytes_uniform draws without modulo bias, so the 29 characters are equally likely.
        code += kCodeAlphabet[randombytes_uniform(kAlphabetSize)];
    }
    return code;
}

bool readInviteCode(const std::string& typed, std::string* code, std::string* error) {
    if (typed.size() > kLongestTypedCode) {
        *error = "an invite code is " + std::to_string(kCodeLength) + " letters and digits";
        return false;
    }
    std::string bare;
    for (const char c : typed) {
        if (c == ' ' || c == kGroupSeparator) {
            continue;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The size leaves out the alphabet's closing zero, so a zero byte in the typed text is
        // refused too.
        if (std::memchr(kCodeAlphabet, upper, kAlphabetSize) == nullptr) {
            *error = std::string("'") + c + "' is not in invite codes (they have no 0, 1, I, L, O, U or V)";
            return false;
        }
        bare += upper;
    }
    if (bare.size() != static_cast<size_t>(kCodeLength)) {
        *error = "an invite code is " + std::to_string(kCodeLength) + " letters and digits, not " +
                 std::to_string(bare.size());
        return false;
    }
    code->clear();
    // "7kq2m xh4pd" is "7KQ2MXH4PD" by now; the dash goes in before index 5, giving "7KQ2M-XH4PD".
    for (size_t i = 0; i < bare.size(); ++i) {
        if (i > 0 && i % kCodeGroupLength == 0) {
            *code += kGroupSeparator;
        }
        *code += bare[i];
    }
    return true;
}

bool deriveCodeSecrets(const std::string& code, CodeSecrets* secrets) {
    if (!sodiumReady()) {
        return false;
    }
    uint8_t master[crypto_kdf_KEYBYTES];
    if (crypto_pwhash(master, sizeof master, code.data(), code.size(), reinterpret_cast<const uint8_t*>(kSalt),
                      kHashOps, kHashMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return false;
    }
    uint8_t topic[kTopicBytes];
    // Different ids under one master give independent subkeys, so publishing the topic does not
    // expose the key.
    crypto_kdf_derive_from_key(secrets->key.data(), secrets->key.size(), kKeyId, kKdfContext, master);
    crypto_kdf_derive_from_key(topic, sizeof topic, kTopicId, kKdfContext, master);
    sodium_memzero(master, sizeof master);
    // Two hex digits a byte and the closing zero: 33 characters for 16 bytes.
    char hex[2 * kTopicBytes + 1];
    sodium_bin2hex(hex, sizeof hex, topic, sizeof topic);
    secrets->topic = std::string(kTopicPrefix) + hex;
    return true;
}

std::vector<uint8_t> sealMessage(const SecretKey& key, const std::string& text) {
    std::vector<uint8_t> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
    if (!sodiumReady()) {
        return {};
    }
    // A nonce must not repeat under one key; it goes in front unencrypted because opening needs
    // it.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const uint8_t*>(text.data()),
                          text.size(), sealed.data(), key.data());
    return sealed;
}

bool openMessage(const SecretKey& key, const std::vector<uint8_t>& sealed, std::string* text) {
    // The length check keeps the subtractions below from wrapping; 40 bytes, a 24-byte nonce and a
    // 16-byte tag, hold an empty text.
    if (!sodiumReady() || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return false;
    }
    const size_t boxLength = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string plain(boxLength - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<uint8_t*>(plain.data()), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   boxLength, sealed.data(), key.data()) != 0) {
        return false;
    }
    *text = std::move(plain);
    return true;
}
