// Online messages: each kind read back as written, anything malformed refused, and greetings agreed or refused.
#include <gtest/gtest.h>

#include <random>

#include "NetFixtures.h"
#include "net/EnetLink.h"
#include "net/Handshake.h"

namespace {

// EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a function
// that returns one. After a failure the caller goes on with whatever decodeMessage left in the
// message, and its own checks may fail too.
Message decoded(const Bytes& bytes) {
    Message message;
    std::string problem;
    EXPECT_TRUE(decodeMessage(bytes.data(), bytes.size(), &message, &problem)) << problem;
    return message;
}

TEST(ProtocolTest, MessagesReadBackAsWritten) {
    const std::vector<SideInput> inputs = {playerInput(0, 3), SideInput{true, false, false, true, false, true, true},
                                           SideInput()};
    // 4000000000 is above 2147483647, so a tick read as a signed number would not come back equal.
    // The negative advantage checks the opposite, that its sign is kept, and 77 and 78 differ so
    // that swapped fields show.
    const Message in = decoded(inputsMessage(4000000000u, -5, 77, 78, inputs));
    EXPECT_EQ(in.type, MessageType::Inputs);
    EXPECT_EQ(in.tick, 4000000000u);
    EXPECT_EQ(in.advantage, -5);
    EXPECT_EQ(in.ack, 77u);
    EXPECT_EQ(in.first, 78u);
    EXPECT_EQ(in.inputs, inputs);

    for (const bool replays : {false, true}) {
        // All eight bytes of this number differ, so a lost or reordered byte changes it.
        const Message hello = decoded(helloMessage(7, 0x0123456789abcdefULL, replays));
        EXPECT_EQ(hello.type, MessageType::Hello);
        EXPECT_EQ(hello.version, 7);
        EXPECT_EQ(hello.rules, 0x0123456789abcdefULL);
        EXPECT_EQ(hello.instantReplays, replays);
        const Message over = decoded(replayOverMessage(3000000000u, replays));
        EXPECT_EQ(over.type, MessageType::ReplayOver);
        EXPECT_EQ(over.tick, 3000000000u);
        EXPECT_EQ(over.skipped, replays);
    }
    // A hello of protocol 3 has no instant replays' byte, and still reads, for the refusal to name it.
    const Message older = decoded(helloMessage(3, 5, true));
    EXPECT_EQ(older.version, 3);
    // The message was built with true, so false here shows that the flag was not sent at this
    // version.
    EXPECT_FALSE(older.instantReplays);

    const Message sum = decoded(checksumMessage(660, 0xfedcba9876543210ULL));
    EXPECT_EQ(sum.tick, 660u);
    EXPECT_EQ(sum.checksum, 0xfedcba9876543210ULL);

    const Message leave = decoded(leaveMessage(LeaveReason::OutOfStep, 99));
    EXPECT_EQ(leave.reason, LeaveReason::OutOfStep);
    EXPECT_EQ(leave.tick, 99u);

    const auto game = twoPlayerGame();
    // Some ticks of play first, so that the welcome carries a match under way and not only a fresh
    // state.
    for (int t = 0; t < 200; ++t) {
        game->update(matchInput(playerInput(0, t), playerInput(1, t)));
    }
    MatchState state = *game;
    for (const bool replays : {false, true}) {
        const Message welcome = decoded(welcomeMessage(state, replays));
        EXPECT_EQ(stateChecksum(welcome.start), stateChecksum(state));
        EXPECT_EQ(welcome.instantReplays, replays);
    }
}

TEST(ProtocolTest, MalformedMessagesAreRefused) {
    const Bytes good = inputsMessage(10, 0, 3, 4, {SideInput(), SideInput()});
    // With no inputs the last byte is their count. It is set one above the limit and that many
    // zero bytes follow, so the length fits the count and only the limit can refuse the message.
    Bytes tooMany = inputsMessage(10, 0, 3, 4, {});
    tooMany.back() = kMaxInputsPerMessage + 1;
    tooMany.resize(tooMany.size() + kMaxInputsPerMessage + 1);
    Bytes unknownBits = good;
    // The last byte is the last input. Seven buttons fill bits 0 to 6, and 0x80 is the bit above
    // them.
    unknownBits.back() = 0x80;
    Bytes badReason = leaveMessage(LeaveReason::Quit, 0);
    // Byte 0 is the message's type, so what a message carries starts at byte 1: here the reason,
    // and in the hello below the magic.
    badReason[1] = 9;
    Bytes badMagic = helloMessage(1, 2, false);
    badMagic[1] = 'X';
    Bytes badState = welcomeMessage(MatchState(), false);
    badState.resize(badState.size() - 1);
    const Bytes hello = helloMessage(kProtocolVersion, 2, true);
    Bytes helloBadFlag = hello;
    // The flag is the last byte and may only be 0 or 1, so 2 is the smallest wrong value.
    helloBadFlag.back() = 2;
    Bytes welcomeBadFlag = welcomeMessage(MatchState(), true);
    welcomeBadFlag[9] = 2;  // after the type, the length, the two levels and the two teams
    const Bytes over = replayOverMessage(200, true);
    Bytes overBadFlag = over;
    overBadFlag.back() = 2;
    // Types run from 1 to 7, so the first bytes 0 and 8 try both ends.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown type", {0}},
        {"type past the last", {8, 0, 0}},
        {"truncated inputs", Bytes(good.begin(), good.end() - 1)},
        {"trailing byte", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"more inputs than a message holds", tooMany},
        {"input bits beyond the seven buttons", unknownBits},
        {"inputs from tick 0", inputsMessage(10, 0, 3, 0, {SideInput()})},
        {"leave for no known reason", badReason},
        {"greeting without the magic", badMagic},
        {"short checksum", Bytes{5, 1, 2, 3}},
        {"start state one byte short", badState},
        {"hello without its instant replays", Bytes(hello.begin(), hello.end() - 1)},
        {"hello's instant replays neither on nor off", helloBadFlag},
        {"welcome's instant replays neither on nor off", welcomeBadFlag},
        {"end of a replay, short", Bytes(over.begin(), over.end() - 1)},
        {"end of a replay at tick 0", replayOverMessage(0, false)},
        {"end of a replay neither skipped nor not", overBadFlag},
        {"end of a replay with a trailing byte", [&] { Bytes b = over; b.push_back(0); return b; }()},
    };
    for (const auto& c : cases) {
        Message message;
        // New for each case, so that the text of an earlier refusal cannot pass for this one's.
        std::string problem;
        EXPECT_FALSE(decodeMessage(c.bytes.data(), c.bytes.size(), &message, &problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

// Random bytes are read without a fault (the sanitizer build watches), and whatever is accepted is
// exactly a message that the game could have sent.
TEST(ProtocolTest, RandomBytesAreReadSafely) {
    // A fixed seed gives the same messages on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Kept across the loop: a field that decoding left unset could still hold an earlier message's
    // value, and would then spoil the comparison with the bytes.
    Message message;
    std::string problem;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes(random() % 80);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
        // Most random first bytes name no known type and would be refused at once, so the type is
        // forced into the valid range. An empty message has no first byte to set and is tried as
        // it is.
        if (!bytes.empty()) {
            bytes[0] = static_cast<uint8_t>(1 + random() % kLastMessageType);
        }
        if (decodeMessage(bytes.data(), bytes.size(), &message, &problem)) {
            // Encoding again must give the same bytes, so each accepted message has one spelling.
            // A flag byte of 2 taken as true, for example, would come back as 1 and fail here.
            EXPECT_EQ(encodeMessage(message), bytes);
            ++accepted;
        }
    }
    // Without this the test would pass even if every message were refused and nothing compared.
    EXPECT_GT(accepted, 0);
}

// Steps two handshakes over an instant link until both are settled, at most a few frames.
void settle(FakeLink& link, Handshake& host, Handshake& guest) {
    // The limit keeps a handshake that never settles from hanging the test; the callers' status
    // checks then fail instead.
    for (int f = 0; f < 10; ++f) {
        // Both results are stored before they are tested, so that && cannot skip the guest's step.
        // Refused ends the wait as Agreed does.
        const bool hostPending = host.step() == HandshakeStatus::Pending;
        const bool guestPending = guest.step() == HandshakeStatus::Pending;
        if (!hostPending && !guestPending) {
            return;
        }
        link.nextFrame();
    }
}

TEST(HandshakeTest, SameGamesAgreeOnTheHostsStartState) {
    const auto game = twoPlayerGame();
    for (int t = 0; t < 50; ++t) {
        game->update(TickInput());
    }
    MatchState start = *game;
    // Instant replays are the match's only when both sides show them.
    const struct {
        bool host, guest, both;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("host ") + (c.host ? "on" : "off") + ", guest " + (c.guest ? "on" : "off"));
        // A new link for each case, so no message of the case before is left on it.
        FakeLink link({}, {});
        Handshake host = Handshake::asHost(link.end(0), start, kProtocolVersion, rulesDigest(), c.host);
        Handshake guest = Handshake::asGuest(link.end(1), kProtocolVersion, rulesDigest(), c.guest);
        settle(link, host, guest);
        // settle has already seen the handshake finish, so this further step also checks that a
        // settled status stays.
        ASSERT_EQ(host.step(), HandshakeStatus::Agreed);
        ASSERT_EQ(guest.step(), HandshakeStatus::Agreed);
        // The guest was given no state of its own, so an equal checksum means that the host's
        // arrived whole.
        EXPECT_EQ(stateChecksum(guest.start()), stateChecksum(start));
        EXPECT_EQ(host.bothReplay(), c.both);
        EXPECT_EQ(guest.bothReplay(), c.both);
    }
}

TEST(HandshakeTest, DifferentGamesAreRefusedOnBothSidesNamingBoth) {
    const struct {
        // A guest one version newer, one with the same version whose rules differ in a single bit,
        // and one of version 3, whose shorter hello must still be read for the refusal to name it.
        uint16_t guestVersion;
        uint64_t guestRules;
    } cases[] = {{kProtocolVersion + 1, rulesDigest()}, {kProtocolVersion, rulesDigest() ^ 1}, {3, rulesDigest()}};
    for (const auto& c : cases) {
        FakeLink link({}, {});
        Handshake host = Handshake::asHost(link.end(0), MatchState(), kProtocolVersion, rulesDigest(), true);
        Handshake guest = Handshake::asGuest(link.end(1), c.guestVersion, c.guestRules, true);
        settle(link, host, guest);
        ASSERT_EQ(host.step(), HandshakeStatus::Refused);
        ASSERT_EQ(guest.step(), HandshakeStatus::Refused);
        const std::string mine = describeVersion(kProtocolVersion, rulesDigest());
        const std::string theirs = describeVersion(c.guestVersion, c.guestRules);
        // Each side must name both versions, so that either player can see which game differs from
        // the other.
        for (const std::string& problem : {host.problem(), guest.problem()}) {
            EXPECT_NE(problem.find(mine), std::string::npos) << problem;
            EXPECT_NE(problem.find(theirs), std::string::npos) << problem;
        }
    }
}

}  // namespace
