// InviteCode: the short code a host reads to a friend, and the key and meeting topic both derive from it.
#ifndef KICKABOUT_MEETING_INVITECODE_H
#define KICKABOUT_MEETING_INVITECODE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The characters a code is made of: digits and capitals with none that reads like another
// (no 0/O, 1/I/L, U/V).
constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTWXYZ";
// A code is two groups of five, "7KQ2M-XH4PD" as shown: about 48 bits of chance.
constexpr int kCodeGroups = 2;
constexpr int kCodeGroupLength = 5;
constexpr int kCodeLength = kCodeGroups * kCodeGroupLength;
// What a player may type for a code at most: spaces, dashes and all.
constexpr size_t kLongestTypedCode = 40;

using SecretKey = std::array<uint8_t, 32>;

// A fresh random code, grouped for reading aloud.
std::string newInviteCode();
// The code as typed (any case, with or without spaces and dashes), in its shown form; false, with
// why in `error`, when it is not a code.
bool readInviteCode(const std::string& typed, std::string* code, std::string* error);

// What only the holders of a code can compute: the key that seals the meeting's messages, and the
// topic they pass under, which tells nothing of the code.
struct CodeSecrets {
    SecretKey key{};
    std::string topic;
};
// Slow on purpose (a memory-hard hash), so that guessing codes from a topic costs dearly; false
// when the crypto library cannot start or has no memory.
bool deriveCodeSecrets(const std::string& code, CodeSecrets* secrets);

// A message sealed with `key`: a fresh nonce and the encrypted, authenticated text.
std::vector<uint8_t> sealMessage(const SecretKey& key, const std::string& text);
// The text of a sealed message; false when it was not sealed with `key` or was changed.
bool openMessage(const SecretKey& key, const std::vector<uint8_t>& sealed, std::string* text);

#endif
