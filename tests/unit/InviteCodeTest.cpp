// Invite codes and what the meeting carries: codes read as typed, secrets derived alike on both sides and
// telling nothing, sealed notes that only the code's key opens, STUN answers read with every length checked.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cctype>
#include <set>

#include "meeting/Endpoint.h"
#include "meeting/InviteCode.h"
#include "meeting/MeetingNote.h"
#include "meeting/Stun.h"

// A code is eleven characters: five symbols, a dash at index 5 and five more. Fifty fresh codes
// are checked for that shape and then read back from an untidy spelling, which must give exactly
// the code that was made.
TEST(InviteCodeTest, NewCodesAreGroupedFromTheAlphabetAndReadBackHoweverTyped) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string code = newInviteCode();
        ASSERT_EQ(code.size(), 11u) << code;
        EXPECT_EQ(code[5], '-') << code;
        for (size_t at = 0; at < code.size(); ++at) {
            if (at != 5) {
                EXPECT_NE(std::string(kCodeAlphabet).find(code[at]), std::string::npos) << code;
            }
        }
        // The ten symbols become twenty characters, each in lower case with a space after it and
        // the dash left out, so the reader has to fold case, skip spaces and put the dash back.
        std::string typed;
        for (const char c : code) {
            if (c != '-') {
                // The cast to unsigned char is needed because tolower is undefined for a negative
                // char.
                typed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                typed += ' ';
            }
        }
        std::string read, error;
        ASSERT_TRUE(readInviteCode(typed, &read, &error)) << typed << ": " << error;
        EXPECT_EQ(read, code);
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 50u) << "codes repeat";
}

TEST(InviteCodeTest, TextThatIsNotACodeIsRefusedWithTheReason) {
    // The count in the reason leaves out the dash, so 7KQ2M-XH4P is 9. A character outside the
    // alphabet is named as it was typed, and a colon does not pass for the dash. The run of 41
    // dashes expects the reason without a count, unlike the empty text, which is told "not 0".
    const struct {
        std::string typed;
        const char* error;
    } cases[] = {
        {"7KQ2M-XH4P", "an invite code is 10 letters and digits, not 9"},
        {"7KQ2M-XH4PDD", "an invite code is 10 letters and digits, not 11"},
        {"", "an invite code is 10 letters and digits, not 0"},
        {"7KQ2M-XH4P0", "'0' is not in invite codes (they have no 0, 1, I, L, O, U or V)"},
        {"7kq2m-xh4pl", "'l' is not in invite codes (they have no 0, 1, I, L, O, U or V)"},
        {"7KQ2M:XH4PD", "':' is not in invite codes (they have no 0, 1, I, L, O, U or V)"},
        {std::string(41, '-'), "an invite code is 10 letters and digits"},
    };
    for (const auto& c : cases) {
        // The marker text shows whether a refused read wrote to its output: the caller's code must
        // stay as it was.
        std::string code = "unchanged", error;
        EXPECT_FALSE(readInviteCode(c.typed, &code, &error)) << c.typed;
        EXPECT_EQ(error, c.error) << c.typed;
        EXPECT_EQ(code, "unchanged");
    }
}

// The code is all the two sides share, so deriving twice from it must agree, while a last symbol
// of E instead of D must change both the key and the topic.
TEST(InviteCodeTest, BothSidesDeriveTheSameSecretsAndTheTopicTellsNothingOfTheCode) {
    CodeSecrets host, guest, other;
    ASSERT_TRUE(deriveCodeSecrets("7KQ2M-XH4PD", &host));
    ASSERT_TRUE(deriveCodeSecrets("7KQ2M-XH4PD", &guest));
    ASSERT_TRUE(deriveCodeSecrets("7KQ2M-XH4PE", &other));
    EXPECT_EQ(host.key, guest.key);
    EXPECT_EQ(host.topic, guest.topic);
    EXPECT_NE(host.key, other.key);
    EXPECT_NE(host.topic, other.topic);
    EXPECT_EQ(host.topic.rfind("kickabout/invite/", 0), 0u) << host.topic;
    // Each half is looked for in both cases, so a topic that carried even half of the code would
    // fail.
    for (const char* part : {"7KQ2M", "XH4PD", "7kq2m", "xh4pd"}) {
        EXPECT_EQ(host.topic.find(part), std::string::npos) << host.topic;
    }
}

TEST(InviteCodeTest, OnlyTheCodesKeyOpensASealedNoteAndAnyChangeIsCaught) {
    CodeSecrets right, wrong;
    ASSERT_TRUE(deriveCodeSecrets("22222-33333", &right));
    ASSERT_TRUE(deriveCodeSecrets("22222-33334", &wrong));
    const std::string text = "kickabout-meet 1 host here 203.0.113.7:30305";
    const std::vector<uint8_t> sealed = sealMessage(right.key, text);
    EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find("203.0.113.7"), std::string::npos);
    EXPECT_NE(sealMessage(right.key, text), sealed) << "each seal has a fresh nonce";
    std::string opened;
    ASSERT_TRUE(openMessage(right.key, sealed, &opened));
    EXPECT_EQ(opened, text);
    EXPECT_FALSE(openMessage(wrong.key, sealed, &opened));
    // One flipped bit in the first byte, inside the message or in the last byte must each make
    // opening fail.
    for (size_t at : {size_t{0}, size_t{30}, sealed.size() - 1}) {
        std::vector<uint8_t> changed = sealed;
        changed[at] ^= 1;
        EXPECT_FALSE(openMessage(right.key, changed, &opened)) << "byte " << at;
    }
    // Prefixes of the sealed bytes must be refused, down to none at all. Each length has to stay
    // within sealed.size(), as it is added to begin().
    for (size_t length : {size_t{0}, size_t{39}, sealed.size() - 1}) {
        EXPECT_FALSE(openMessage(right.key, std::vector<uint8_t>(sealed.begin(), sealed.begin() + length), &opened))
            << length << " bytes";
    }
}

TEST(MeetingNoteTest, NotesReadBackAndAnythingElseIsRefused) {
    Endpoint seen;
    ASSERT_TRUE(readEndpoint("203.0.113.7:30305", &seen));
    const MeetingNote notes[] = {
        {true, NoteKind::Here, seen, true, {}},
        {true, NoteKind::Here, seen, false, seen},
        {false, NoteKind::Here, seen, false, {}},
        {true, NoteKind::Punching, {}, false, {}},
    };
    // A fresh note is read each time, so a field that the text leaves out must come back equal to
    // the empty one in the list.
    for (const MeetingNote& note : notes) {
        MeetingNote read;
        ASSERT_TRUE(readNote(noteText(note), &read)) << noteText(note);
        EXPECT_EQ(read.fromHost, note.fromHost);
        EXPECT_EQ(read.kind, note.kind);
        EXPECT_EQ(read.seen, note.seen);
        EXPECT_EQ(read.reachable, note.reachable);
        EXPECT_EQ(read.relay, note.relay);
    }
    // Each text breaks a rule: the number must be 1, only a host punches or calls itself
    // reachable, an address needs a port other than 0, and no stray word may follow.
    for (const char* text : {"", "kickabout-meet 2 host punching", "kickabout-meet 1 guest punching",
                             "kickabout-meet 1 guest here 1.2.3.4:5 reachable", "kickabout-meet 1 host here 1.2.3.4",
                             "kickabout-meet 1 host here 1.2.3.4:0", "kickabout-meet 1 host here 1.2.3.4:5 extra",
                             "kickabout-meet 1 host here 1.2.3.4:5 reachable more", "kickabout-meet 1 both punching"}) {
        MeetingNote read;
        EXPECT_FALSE(readNote(text, &read)) << text;
    }
}

TEST(EndpointTest, PrivateAndSharedRangesAreTold) {
    // The cases sit at the edges of the ranges: 172.16 to 172.31 is private and 172.32 is not, and
    // the shared range runs from 100.64 to 100.127. Loopback counts as private too.
    const struct {
        const char* address;
        bool isPrivate;
    } cases[] = {{"10.1.2.3", true},      {"172.16.0.1", true},   {"172.31.255.255", true}, {"172.32.0.1", false},
                 {"192.168.1.1", true},   {"192.169.0.1", false}, {"100.64.0.1", true},     {"100.127.255.255", true},
                 {"100.128.0.1", false},  {"127.0.0.1", true},    {"11.0.0.1", false},      {"203.0.113.7", false}};
    for (const auto& c : cases) {
        in_addr address;
        ASSERT_EQ(inet_pton(AF_INET, c.address, &address), 1);
        // inet_pton leaves s_addr in network byte order, and it is passed on without conversion.
        EXPECT_EQ(isPrivateAddress(address.s_addr), c.isPrivate) << c.address;
    }
}

// A success answer to `transaction` with one XOR-MAPPED-ADDRESS of 203.0.113.7:30305 after `extra`.
static std::vector<uint8_t> bindingAnswer(const StunTransaction& transaction, const std::vector<uint8_t>& extra) {
    // The header starts with the success type 0x0101, a length filled in at the end and the magic
    // cookie 0x2112A442; the transaction completes its 20 bytes.
    std::vector<uint8_t> answer = {0x01, 0x01, 0, 0, 0x21, 0x12, 0xA4, 0x42};
    answer.insert(answer.end(), transaction.begin(), transaction.end());
    answer.insert(answer.end(), extra.begin(), extra.end());
    // 30305 ^ 0x2112 and 203.0.113.7 ^ the magic cookie.
    const std::vector<uint8_t> xored = {0x00, 0x20, 0x00, 0x08, 0x00, 0x01, 0x57, 0x73, 0xEA, 0x12, 0xD5, 0x45};
    // The port 30305 is 0x7661, and XOR with 0x2112 gives 0x5773; the address CB 00 71 07 XOR 21
    // 12 A4 42 gives EA 12 D5 45.
    answer.insert(answer.end(), xored.begin(), xored.end());
    // The length leaves out the 20-byte header. Only its low byte is set, so the attributes
    // together must stay under 256 bytes.
    answer[3] = static_cast<uint8_t>(answer.size() - 20);
    return answer;
}

TEST(StunTest, TheAddressIsReadFromAnAnswerToOurRequestOnly) {
    StunTransaction transaction;
    const std::vector<uint8_t> request = stunBindingRequest(&transaction);
    ASSERT_EQ(request.size(), 20u);
    EXPECT_TRUE(looksLikeStun(request.data(), request.size()));
    // The transaction handed back must be the one sent, which follows the type, length and cookie
    // at byte 8.
    EXPECT_TRUE(std::equal(transaction.begin(), transaction.end(), request.begin() + 8));

    // An unknown attribute with padding comes first: it is stepped over.
    const std::vector<uint8_t> answer = bindingAnswer(transaction, {0x80, 0x22, 0x00, 0x03, 'a', 'b', 'c', 0});
    Endpoint mapped;
    // The first attribute says 3 bytes but takes 4 with its padding, so the address attribute
    // starts at 20 + 4 + 4 = 28.
    ASSERT_TRUE(readBindingAnswer(answer.data(), answer.size(), transaction, &mapped));
    EXPECT_EQ(endpointText(mapped), "203.0.113.7:30305");

    StunTransaction other = transaction;
    other[0] ^= 1;
    EXPECT_FALSE(readBindingAnswer(answer.data(), answer.size(), other, &mapped)) << "another's transaction";
    std::vector<uint8_t> overlong = answer;
    // In this 40-byte answer that is byte 30 + 1 - 1, the low byte of the length at offset 30
    // counted from the end; it rises above the 8 bytes that remain.
    overlong[answer.size() - 10] = 0x09;  // the address attribute claims more than the message holds
    EXPECT_FALSE(readBindingAnswer(overlong.data(), overlong.size(), transaction, &mapped));
    EXPECT_FALSE(readBindingAnswer(answer.data(), answer.size() - 4, transaction, &mapped)) << "cut short";
    // These 12 bytes are shorter than a STUN header, start with a set top bit where STUN has
    // zeros, and have no cookie at byte 4.
    const uint8_t enet[] = {0x80, 0x00, 0x12, 0x34, 0x82, 0xFF, 0x00, 0x01, 0, 0, 0, 0};
    EXPECT_FALSE(looksLikeStun(enet, sizeof enet));
}
