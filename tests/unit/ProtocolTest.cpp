// Online messages: each kind read back as written, anything malformed refused, and greetings agreed or refused.
#include <gtest/gtest.h>

#include <random>

#include "NetFixtures.h"
#include "net/EnetLink.h"
#include "net/Handshake.h"

namespace {

// Messages are built by the writing functions, decoded and compared field by field, then damaged
// in one place at a time to see them refused, and finally made of random bytes. The handshake
// tests go one level up: host and guest exchange such messages over a fake link, stepped in turn
// until both have settled. Match states are compared through their checksums.
Message decoded(const Bytes& bytes) {
    Message message;
    std::string problem;
    EXPECT_TRUE(decodeMessage(bytes.data(), bytes.size(), &message, &problem)) << problem;
    return message;
}

TEST(ProtocolTest, MessagesReadBackAsWritten) {
    const std::vector<SideInput> inputs = {playerInput(0, 3), SideInput{true, false, false, true, false, true, true},
                                           SideInput()};
    // The values would expose a wrong type on the way: 4000000000 does not fit a signed 32-bit
    // number, and the advantage is negative.
    const Message in = decoded(inputsMessage(4000000000u, -5, 77, 78, inputs));
    EXPECT_EQ(in.type, MessageType::Inputs);
    EXPECT_EQ(in.tick, 4000000000u);
    EXPECT_EQ(in.advantage, -5);
    EXPECT_EQ(in.ack, 77u);
    EXPECT_EQ(in.first, 78u);
    EXPECT_EQ(in.inputs, inputs);

    const Message hello = decoded(helloMessage(7, 0x0123456789abcdefULL));
    EXPECT_EQ(hello.type, MessageType::Hello);
    EXPECT_EQ(hello.version, 7);
    EXPECT_EQ(hello.rules, 0x0123456789abcdefULL);

    const Message sum = decoded(checksumMessage(660, 0xfedcba9876543210ULL));
    EXPECT_EQ(sum.tick, 660u);
    EXPECT_EQ(sum.checksum, 0xfedcba9876543210ULL);

    const Message leave = decoded(leaveMessage(LeaveReason::OutOfStep, 99));
    EXPECT_EQ(leave.reason, LeaveReason::OutOfStep);
    EXPECT_EQ(leave.tick, 99u);

    const auto game = twoPlayerGame();
    // Playing 200 ticks first moves the state away from a fresh one, so a welcome that lost its
    // contents would give another checksum.
    for (int t = 0; t < 200; ++t) {
        game->update(matchInput(playerInput(0, t), playerInput(1, t)));
    }
    MatchState state = *game;
    EXPECT_EQ(stateChecksum(decoded(welcomeMessage(state)).start), stateChecksum(state));
}

TEST(ProtocolTest, MalformedMessagesAreRefused) {
    const Bytes good = inputsMessage(10, 0, 3, 4, {SideInput(), SideInput()});
    Bytes tooMany = inputsMessage(10, 0, 3, 4, {});
    // With no inputs the last byte is their count. It is set one above the limit and as many zero
    // bytes are added, so the length agrees with the count and only the limit can refuse the
    // message.
    tooMany.back() = kMaxInputsPerMessage + 1;
    tooMany.resize(tooMany.size() + kMaxInputsPerMessage + 1);
    Bytes unknownBits = good;
    // The last byte holds one side's input, with seven buttons in the lower seven bits; 0x80 sets
    // the eighth.
    unknownBits.back() = 0x80;
    Bytes badReason = leaveMessage(LeaveReason::Quit, 0);
    // Byte 0 is the message type, so byte 1 is the reason here and the start of the magic in the
    // greeting below.
    badReason[1] = 9;
    Bytes badMagic = helloMessage(1, 2);
    badMagic[1] = 'X';
    Bytes badState = welcomeMessage(MatchState());
    badState.resize(badState.size() - 1);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown type", {0}},
        {"type past the last", {7, 0, 0}},
        {"truncated inputs", Bytes(good.begin(), good.end() - 1)},
        {"trailing byte", [&] { Bytes b = good; b.push_back(0); return b; }()},
        {"more inputs than a message holds", tooMany},
        {"input bits beyond the seven buttons", unknownBits},
        {"inputs from tick 0", inputsMessage(10, 0, 3, 0, {SideInput()})},
        {"leave for no known reason", badReason},
        {"greeting without the magic", badMagic},
        {"short checksum", Bytes{5, 1, 2, 3}},
        {"start state one byte short", badState},
    };
    for (const auto& c : cases) {
        Message message;
        std::string problem;
        EXPECT_FALSE(decodeMessage(c.bytes.data(), c.bytes.size(), &message, &problem)) << c.name;
        // A refusal also has to say why, so an empty problem text fails the row.
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

// What a message accepted from the wire would be written as.
Bytes rewritten(const Message& m) {
    switch (m.type) {
        case MessageType::Hello:
            return helloMessage(m.version, m.rules);
        case MessageType::Refuse:
            return refuseMessage(m.version, m.rules);
        case MessageType::Welcome:
            return welcomeMessage(m.start);
        case MessageType::Inputs:
            return inputsMessage(m.tick, m.advantage, m.ack, m.first, m.inputs);
        case MessageType::Checksum:
            return checksumMessage(m.tick, m.checksum);
        case MessageType::Leave:
            return leaveMessage(m.reason, m.tick);
    }
    // Reached only with a type outside the list. The empty result then differs from the accepted
    // bytes, since an empty message is refused.
    return {};
}

// Random bytes are read without a fault (the sanitizer build watches), and whatever is accepted is
// exactly a message that the game could have sent.
TEST(ProtocolTest, RandomBytesAreReadSafely) {
    // The fixed seed gives the same 20000 messages on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The message is reused from round to round, so inputs left over from an earlier one would
    // show up when it is written again.
    Message message;
    std::string problem;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes(random() % 80);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
        if (!bytes.empty()) {
            // Types run from 1 to 6. Left to chance, only 6 in 256 messages would have a known
            // type and the rest would be refused at the first byte.
            bytes[0] = static_cast<uint8_t>(1 + random() % 6);
        }
        if (decodeMessage(bytes.data(), bytes.size(), &message, &problem)) {
            EXPECT_EQ(rewritten(message), bytes);
            ++accepted;
        }
    }
    // Without this the test would also pass if nothing were accepted and the comparison above
    // never ran.
    EXPECT_GT(accepted, 0);
}

// Steps two handshakes over an instant link until both are settled, at most a few frames.
void settle(FakeLink& link, Handshake& host, Handshake& guest) {
    for (int f = 0; f < 10; ++f) {
        // Both sides are stepped before either result is looked at, so the guest gets its turn
        // even when the host is still pending.
        const bool hostPending = host.step() == HandshakeStatus::Pending;
        const bool guestPending = guest.step() == HandshakeStatus::Pending;
        if (!hostPending && !guestPending) {
            return;
        }
        link.nextFrame();
    }
}

TEST(HandshakeTest, SameGamesAgreeOnTheHostsStartState) {
    FakeLink link({}, {});
    const auto game = twoPlayerGame();
    for (int t = 0; t < 50; ++t) {
        game->update(TickInput());
    }
    MatchState start = *game;
    Handshake host = Handshake::asHost(link.end(0), start, kProtocolVersion, rulesDigest());
    Handshake guest = Handshake::asGuest(link.end(1), kProtocolVersion, rulesDigest());
    settle(link, host, guest);
    // Running out of frames is not reported by settle, so it shows here as a status still pending.
    // Stepping a settled side again has to repeat its result.
    ASSERT_EQ(host.step(), HandshakeStatus::Agreed);
    ASSERT_EQ(guest.step(), HandshakeStatus::Agreed);
    EXPECT_EQ(stateChecksum(guest.start()), stateChecksum(start));
}

TEST(HandshakeTest, DifferentGamesAreRefusedOnBothSidesNamingBoth) {
    const struct {
        uint16_t guestVersion;
        // One row differs in the version alone and the other in a single bit of the rules digest;
        // either is enough for a refusal.
        uint64_t guestRules;
    } cases[] = {{kProtocolVersion + 1, rulesDigest()}, {kProtocolVersion, rulesDigest() ^ 1}};
    for (const auto& c : cases) {
        FakeLink link({}, {});
        Handshake host = Handshake::asHost(link.end(0), MatchState(), kProtocolVersion, rulesDigest());
        Handshake guest = Handshake::asGuest(link.end(1), c.guestVersion, c.guestRules);
        settle(link, host, guest);
        ASSERT_EQ(host.step(), HandshakeStatus::Refused);
        ASSERT_EQ(guest.step(), HandshakeStatus::Refused);
        const std::string mine = describeVersion(kProtocolVersion, rulesDigest());
        const std::string theirs = describeVersion(c.guestVersion, c.guestRules);
        // Each side's text has to hold both descriptions, so whoever reads it can see which game
        // differs.
        for (const std::string& problem : {host.problem(), guest.problem()}) {
            EXPECT_NE(problem.find(mine), std::string::npos) << problem;
            EXPECT_NE(problem.find(theirs), std::string::npos) << problem;
        }
    }
}

}  // namespace
