// Discovery: games hosted on the local network answer a question broadcast on a UDP port of their own:
// the host's name, its game port, and whether it already plays. An answer is never longer than the
// question, and only questions of exactly our own form are answered.
#ifndef KICKABOUT_DISCOVERY_DISCOVERY_H
#define KICKABOUT_DISCOVERY_DISCOVERY_H

#include <cstdint>
#include <string>
#include <vector>

#include "match/TickTime.h"

constexpr uint16_t kDiscoveryPort = 30306;
// A question is exactly this long; an answer at most as long.
constexpr size_t kQuestionSize = 64;
// Host names longer than this are cut in the answer.
constexpr size_t kLongestHostName = 48;
// A guest listens this long for answers.
constexpr int kDiscoveryWaitMs = 1000;

struct FoundGame {
    std::string name;
    std::string address;  // where the answer came from
    uint16_t port = 0;
    bool busy = false;
};

using Datagram = std::vector<uint8_t>;

Datagram discoveryQuestion();
bool isDiscoveryQuestion(const uint8_t* bytes, size_t size);
Datagram discoveryAnswer(const std::string& name, uint16_t port, bool busy);
// Reads an answer; false for anything else.
bool readDiscoveryAnswer(const uint8_t* bytes, size_t size, FoundGame* game);

// The host's side: a socket on kDiscoveryPort (or `port`) answering every question it finds waiting.
class DiscoveryResponder {
public:
    explicit DiscoveryResponder(uint16_t port = kDiscoveryPort);
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // False when the port was taken (another game hosts on this machine): this one is not found.
    bool listening() const { return socket_ >= 0; }
    // The port it listens on (the one asked for, or the one the system chose for 0).
    uint16_t port() const;
    // Answers the questions that arrived since the last call; never waits.
    void answer(const std::string& name, uint16_t gamePort, bool busy);

private:
    int socket_ = -1;
};

// A screen that shows the games found asks again this often, in ticks.
constexpr int kFinderAskTicks = ticksOfSeconds(3);

// The guest's side, a tick at a time: asks every IPv4 network this machine is on (by their broadcast
// addresses), or only `targets` when given, and collects the answers as they come, never waiting.
class GameFinder {
public:
    explicit GameFinder(std::vector<std::string> targets = {}, uint16_t port = kDiscoveryPort);
    ~GameFinder();
    GameFinder(const GameFinder&) = delete;
    GameFinder& operator=(const GameFinder&) = delete;

    // Sends the question (again): a game that answered neither this one nor the one before is forgotten.
    void ask();
    // Reads the answers that arrived; waits up to `waitMs` while none is waiting (0: never waits).
    void collect(int waitMs = 0);
    // The games that answered the last question or the one before, each once.
    std::vector<FoundGame> games() const;

private:
    const std::vector<std::string> targets_;
    const uint16_t port_;
    int socket_ = -1;
    std::vector<FoundGame> answered_;  // the last question's answers
    std::vector<FoundGame> before_;    // the question before's
};

// Asks as GameFinder does and returns the games that answered within `waitMs`, each once.
std::vector<FoundGame> findGames(int waitMs, const std::vector<std::string>& targets = {},
                                 uint16_t port = kDiscoveryPort);

// The first game found that is free; null when there is none.
const FoundGame* firstFreeGame(const std::vector<FoundGame>& games);

// "name at 192.168.1.20:30305 (free)"
std::string describeFoundGame(const FoundGame& game);

// This machine's name, for the answers.
std::string thisHostName();

#endif
