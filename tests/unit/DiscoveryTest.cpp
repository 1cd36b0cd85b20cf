// Discovery on loopback: a host answers only questions of our own form, never with more bytes than it
// was sent, and a guest's search finds it once with its name, port and whether it plays.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "discovery/Discovery.h"

namespace {

// Sends `question` from a fresh socket on loopback to `port`, lets the responder answer, and returns
// what came back within a short wait (empty for nothing).
Datagram askOnLoopback(DiscoveryResponder& responder, const Datagram& question) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(responder.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The unbound socket gets its own port from the system on this first send, and the answer
    // comes back there. UDP also carries a datagram of no bytes, so the empty question is really
    // sent.
    sendto(s, question.data(), question.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    Datagram answer(256);
    ssize_t got = -1;
    // Responder and asker share one thread, so they take turns: answer what has arrived, then wait
    // up to 10 ms. A question that gets no answer uses all ten turns, about 100 ms.
    for (int attempt = 0; attempt < 10 && got < 0; ++attempt) {
        responder.answer("pitch-side", 30305, false);
        pollfd readable{s, POLLIN, 0};
        if (poll(&readable, 1, 10) > 0) {
            got = recv(s, answer.data(), answer.size(), 0);
        }
    }
    close(s);
    // `got` is still -1 when nothing came; cast straight to size_t it would ask for a huge vector.
    answer.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return answer;
}

// `datagram` with the byte at `at` set to `value`.
Datagram withByte(Datagram datagram, size_t at, uint8_t value) {
    // The datagram is taken by value, so the caller's good one stays intact for the next case.
    // `at` must be below its size.
    datagram[at] = value;
    return datagram;
}

}  // namespace

TEST(DiscoveryTest, OnlyOurOwnQuestionIsAnsweredAndNeverWithMoreBytes) {
    DiscoveryResponder responder(0);
    ASSERT_TRUE(responder.listening());
    const Datagram good = discoveryQuestion();
    const struct {
        const char* what;
        Datagram question;
        bool answered;
    } cases[] = {
        {"our question", good, true},
        {"empty", {}, false},
        {"one byte short", Datagram(good.begin(), good.end() - 1), false},
        {"one byte long", [&] { Datagram d = good; d.push_back(0); return d; }(), false},
        {"another magic", withByte(good, 0, 'X'), false},
        {"the first version's", withByte(good, 4, 1), false},
        {"a later version's", withByte(good, 4, 3), false},
        {"padding not zero", withByte(good, 40, 1), false},
        {"an answer sent back", discoveryAnswer("x", 1, false), false},
    };
    for (const auto& c : cases) {
        const Datagram answer = askOnLoopback(responder, c.question);
        EXPECT_EQ(!answer.empty(), c.answered) << c.what;
        EXPECT_LE(answer.size(), c.question.size()) << c.what;
        FoundGame found;
        if (c.answered) {
            ASSERT_TRUE(readDiscoveryAnswer(answer.data(), answer.size(), &found)) << c.what;
            EXPECT_EQ(found.name, "pitch-side");
            EXPECT_EQ(found.port, 30305);
        }
    }
}

TEST(DiscoveryTest, AnswersAreReadOnlyWhenWellFormed) {
    const Datagram good = discoveryAnswer("host.lan", 4000, true);
    FoundGame found;
    ASSERT_TRUE(readDiscoveryAnswer(good.data(), good.size(), &found));
    EXPECT_EQ(found.name, "host.lan");
    EXPECT_EQ(found.port, 4000);
    EXPECT_TRUE(found.busy);
    EXPECT_EQ(discoveryAnswer("h", 0x1234, false), (Datagram{'K', 'A', 'B', 'A', 2, 0x34, 0x12, 0, 1, 'h'}))
        << "the port lowest byte first, as in every message";
    const Datagram longName = discoveryAnswer(std::string(300, 'n'), 1, false);
    EXPECT_LE(longName.size(), kQuestionSize) << "a long name is cut to fit";
    const Datagram oddName = discoveryAnswer("bad name\n\x01", 1, false);
    ASSERT_TRUE(readDiscoveryAnswer(oddName.data(), oddName.size(), &found));
    EXPECT_EQ(found.name, "bad_name__");
    const struct {
        const char* what;
        Datagram answer;
    } bad[] = {
        {"a question", discoveryQuestion()},
        {"truncated", Datagram(good.begin(), good.end() - 1)},
        {"cut inside the port", Datagram(good.begin(), good.begin() + 6)},
        {"another version", withByte(good, 4, 1)},
        {"name longer than said", withByte(good, 8, 20)},
        {"busy neither 0 nor 1", withByte(good, 7, 2)},
        {"port 0", discoveryAnswer("h", 0, false)},
        {"a control character in the name", withByte(good, 9, 7)},
        {"longer than a question", [] { Datagram d = discoveryAnswer("h", 1, false); d.resize(kQuestionSize + 1); return d; }()},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(readDiscoveryAnswer(b.answer.data(), b.answer.size(), &found)) << b.what;
    }
}

// Every datagram that reaches `s` until none has come for a while (bounded in count and in time).
int datagramsArriving(int s, DiscoveryResponder& responder) {
    int count = 0;
    uint8_t buffer[256];
    for (int quiet = 0, round = 0; quiet < 20 && round < 500; ++round) {
        responder.answer("pitch-side", 30305, false);
        pollfd readable{s, POLLIN, 0};
        if (poll(&readable, 1, 2) > 0 && recv(s, buffer, sizeof buffer, 0) >= 0) {
            ++count;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return count;
}

// A question is answered once, however often the host looks for questions: an answer sent many times
// would flood wherever the question claims to come from. Each guest asking after it gets its own one.
TEST(DiscoveryTest, EachQuestionIsAnsweredExactlyOnce) {
    DiscoveryResponder responder(0);
    ASSERT_TRUE(responder.listening());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(responder.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const Datagram question = discoveryQuestion();
    for (int guest = 0; guest < 3; ++guest) {
        SCOPED_TRACE(guest);
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(s, 0);
        const int asked = guest + 1;  // the third guest asks three times: three answers
        for (int k = 0; k < asked; ++k) {
            sendto(s, question.data(), question.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        EXPECT_EQ(datagramsArriving(s, responder), asked);
        close(s);
    }
}

TEST(DiscoveryTest, ASearchFindsTheHostOnce) {
    DiscoveryResponder responder(0);
    ASSERT_TRUE(responder.listening());
    std::atomic<bool> searching{true};
    std::thread host([&] {
        // findGames blocks this test's thread, so the host answers from another. Its 400 rounds of
        // at least 2 ms outlast the 300 ms search, and the limit ends the thread even if the flag
        // were never cleared.
        for (int i = 0; i < 400 && searching; ++i) {
            responder.answer("pitch-side", 30305, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Asked twice at the same address: one game.
    const std::vector<FoundGame> games = findGames(300, {"127.0.0.1", "127.0.0.1"}, responder.port());
    searching = false;
    // The join comes before the first ASSERT, because a failed ASSERT returns at once and
    // destroying a thread that is still joinable ends the whole program.
    host.join();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(describeFoundGame(games[0]), "pitch-side at 127.0.0.1:30305 (busy)");
    // The only game found is busy, so there is no free one to point to.
    EXPECT_EQ(firstFreeGame(games), nullptr);
}

TEST(DiscoveryTest, AFinderCollectsTheAnswerATickAtATimeAndForgetsAHostThatLeft) {
    auto responder = std::make_unique<DiscoveryResponder>(0);
    ASSERT_TRUE(responder->listening());
    GameFinder finder({"127.0.0.1"}, responder->port());
    // Polls the finder once a millisecond, the host answering between, until it sees `count` games.
    const auto pollUntil = [&](size_t count) {
        // Gives up after 500 rounds and returns whatever is listed then, so callers must check the
        // size themselves.
        for (int poll = 0; poll < 500 && finder.games().size() != count; ++poll) {
            if (responder) {
                responder->answer("pitch-side", 30305, false);
            }
            finder.collect();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return finder.games();
    };
    finder.ask();
    std::vector<FoundGame> games = pollUntil(1);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(describeFoundGame(games[0]), "pitch-side at 127.0.0.1:30305 (free)");
    finder.ask();
    EXPECT_EQ(finder.games().size(), 1u) << "still shown while the next question is out";
    // The host goes before it could answer the second question. The lambda holds `responder` by
    // reference, so it sees the null pointer and stops answering.
    responder.reset();
    finder.collect();
    // This third question is the second in a row without an answer, which is what removes the
    // game.
    finder.ask();
    EXPECT_EQ(pollUntil(0).size(), 0u) << "no answer to two questions: gone";
}
