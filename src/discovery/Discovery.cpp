// Discovery: the question and answer datagrams, the host's responder and the guest's search.
#include "discovery/Discovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "files/ByteCodec.h"

// Builds and checks the two datagrams by which a guest finds hosts over UDP, and runs both ends of
// the exchange. On the host, answer() empties its socket and replies to the sender of each
// well-formed question. On the guest, ask() sends one question per network and collect() files the
// replies by address and port. Two lists hold the replies to the current and the previous
// question; ask() shifts one into the other and games() merges them. Both ends rely on
// non-blocking sockets, and a socket that failed to open stays -1, which turns their calls into
// no-ops.
static constexpr uint8_t kQuestionMagic[4] = {'K', 'A', 'B', 'Q'};
static constexpr uint8_t kAnswerMagic[4] = {'K', 'A', 'B', 'A'};
// 2: the port little-endian, as in every file and message of the game.
static constexpr uint8_t kDiscoveryVersion = 2;
// An answer: the magic, the version, the port (2 bytes), busy (0 or 1), the name's length, the name.
// More datagrams than this waiting at once are left for the next frame.
static constexpr int kAnswersPerCall = 16;

Datagram discoveryQuestion() {
    // The 59 bytes after magic and version stay zero, and isDiscoveryQuestion insists on that, so
    // both must change together.
    Datagram question(kQuestionSize, 0);
    std::copy(kQuestionMagic, kQuestionMagic + 4, question.begin());
    question[4] = kDiscoveryVersion;
    return question;
}

bool isDiscoveryQuestion(const uint8_t* bytes, size_t size) {
    // The size is compared first, so the magic, version and padding are read only when all 64
    // bytes are there.
    return size == kQuestionSize && std::equal(kQuestionMagic, kQuestionMagic + 4, bytes) &&
           bytes[4] == kDiscoveryVersion && std::all_of(bytes + 5, bytes + size, [](uint8_t b) { return b == 0; });
}

// Letters, digits, '-', '.' and '_' of a host name; anything else becomes '_'.
static std::string plainName(const std::string& name) {
    // Cuts and replaces byte by byte: a letter that takes two bytes in UTF-8 becomes two
    // underscores. A name already plain comes back unchanged, which readDiscoveryAnswer uses as
    // its test.
    std::string plain = name.substr(0, kLongestHostName);
    for (char& c : plain) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.' || c == '_';
        c = allowed ? c : '_';
    }
    return plain;
}

Datagram discoveryAnswer(const std::string& name, uint16_t port, bool busy) {
    const std::string plain = plainName(name);
    Datagram answer;
    ByteWriter w(&answer);
    w.bytes(kAnswerMagic, sizeof kAnswerMagic);
    w.u8(kDiscoveryVersion);
    w.u16(port);
    w.u8(busy ? 1 : 0);
    // The length fits one byte because plainName cuts at 48. The longest answer is therefore 4 + 1
    // + 2 + 1 + 1 + 48 = 57 bytes, within the 64 of a question; a longer name limit or a new field
    // has to keep it there.
    w.u8(static_cast<uint8_t>(plain.size()));
    w.bytes(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
    return answer;
}

bool readDiscoveryAnswer(const uint8_t* bytes, size_t size, FoundGame* game) {
    ByteReader r(bytes, size);
    const uint8_t* magic;
    uint8_t version;
    uint16_t port;
    uint8_t busy;
    uint8_t length;
    const uint8_t* name;
    // The order follows the layout, and each value is tested only after its read succeeded. Bytes
    // left over after the name make the answer invalid.
    if (size > kQuestionSize || !r.take(sizeof kAnswerMagic, &magic) || !std::equal(kAnswerMagic, kAnswerMagic + 4, magic) ||
        !r.u8(&version) || version != kDiscoveryVersion || !r.u16(&port) || !r.u8(&busy) || busy > 1 || !r.u8(&length) ||
        !r.take(length, &name) || r.left() != 0) {
        return false;
    }
    const std::string given(reinterpret_cast<const char*>(name), length);
    game->port = port;
    game->busy = busy == 1;
    game->name = plainName(given);
    // A name that plainName would alter, by a foreign character or by being over 48 bytes, is
    // refused rather than repaired. The fields are already filled in by then, so a caller must
    // ignore `game` on false.
    return game->port != 0 && game->name == given;
}

static int openSocket(uint16_t port) {
    // Without SOCK_NONBLOCK the receive loops below would hang once the queue is empty, since they
    // stop only on a failed recvfrom or at their cap.
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(s);
        return -1;
    }
    return s;
}

DiscoveryResponder::DiscoveryResponder(uint16_t port) : socket_(openSocket(port)) {}

DiscoveryResponder::~DiscoveryResponder() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

// Asks the system rather than remembering the constructor's argument, so a port chosen for 0 is
// reported too; 0 means there is no socket.
uint16_t DiscoveryResponder::port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (socket_ < 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

void DiscoveryResponder::answer(const std::string& name, uint16_t gamePort, bool busy) {
    if (socket_ < 0) {
        return;
    }
    const Datagram reply = discoveryAnswer(name, gamePort, busy);
    // One byte more than a question: a longer datagram is cut to 65 bytes and so fails the exact
    // size test, where a 64-byte buffer would make it look the right length.
    uint8_t buffer[kQuestionSize + 1];
    for (int i = 0; i < kAnswersPerCall; ++i) {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) {
            return;
        }
        // A question from port 0 or to which the answer would be longer is no question of ours.
        if (isDiscoveryQuestion(buffer, static_cast<size_t>(got)) && ntohs(from.sin_port) != 0 &&
            reply.size() <= static_cast<size_t>(got)) {
            sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&from), fromSize);
        }
    }
}

// The broadcast address of every IPv4 network this machine is on but loopback, from its address and
// mask (an address set by hand may have no broadcast address of its own).
static std::vector<std::string> broadcastAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the null tests must come before the
        // family is read.
        if (entry->ifa_addr == nullptr || entry->ifa_netmask == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            (entry->ifa_flags & IFF_BROADCAST) == 0 || (entry->ifa_flags & IFF_UP) == 0 ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        const uint32_t own = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        const uint32_t mask = reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
        if (mask == 0xffffffffu) {
            continue;  // a network of one
        }
        char text[INET_ADDRSTRLEN];
        in_addr address{};
        address.s_addr = own | ~mask;
        if (inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) {
            addresses.emplace_back(text);
        }
    }
    freeifaddrs(list);
    return addresses;
}

// Name and busy are left out, so a game that changes either is still the same entry and gets
// updated instead of listed twice.
static bool sameGame(const FoundGame& one, const FoundGame& other) {
    return one.address == other.address && one.port == other.port;
}

GameFinder::GameFinder(std::vector<std::string> targets, uint16_t port)
    : targets_(std::move(targets)), port_(port), socket_(openSocket(0)) {
    const int yes = 1;
    if (socket_ >= 0) {
        // The system refuses to send to a broadcast address on a socket without this option.
        setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    }
}

GameFinder::~GameFinder() {
    if (socket_ >= 0) {
        close(socket_);
    }
}

void GameFinder::ask() {
    // The lists shift even without a socket. Calling ask() twice with no collect() between them
    // therefore empties both.
    before_ = std::move(answered_);
    answered_.clear();
    if (socket_ < 0) {
        return;
    }
    const Datagram question = discoveryQuestion();
    // With no targets the networks are looked up again at each question, so one joined since the
    // last is asked too.
    for (const std::string& target : targets_.empty() ? broadcastAddresses() : targets_) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port_);
        // Only dotted IPv4 addresses pass; a target given as a host name is skipped silently.
        if (inet_pton(AF_INET, target.c_str(), &to.sin_addr) == 1) {
            sendto(socket_, question.data(), question.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }
}

// The game the datagram from `from` announces, added to `answered` or updated there.
static void keepAnswer(const uint8_t* bytes, size_t size, const sockaddr_in& from, std::vector<FoundGame>* answered) {
    FoundGame game;
    char text[INET_ADDRSTRLEN];
    if (!readDiscoveryAnswer(bytes, size, &game) || inet_ntop(AF_INET, &from.sin_addr, text, sizeof text) == nullptr) {
        return;
    }
    // The address comes from the datagram's sender, as the answer itself carries only the port.
    game.address = text;
    const auto known = std::find_if(answered->begin(), answered->end(),
                                    [&](const FoundGame& other) { return sameGame(other, game); });
    if (known == answered->end()) {
        answered->push_back(game);
    } else {
        *known = game;  // it may have started playing since
    }
}

void GameFinder::collect(int waitMs) {
    if (socket_ < 0) {
        return;
    }
    pollfd readable{socket_, POLLIN, 0};
    // A timeout and a failed or interrupted poll both end the call with nothing read; a later call
    // picks up whatever has arrived.
    if (waitMs > 0 && poll(&readable, 1, waitMs) <= 0) {
        return;
    }
    for (int i = 0; i < kAnswersPerCall; ++i) {
        uint8_t buffer[kQuestionSize + 1];
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t got = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (got < 0) {
            return;
        }
        // Nothing in an answer says which question it belongs to, so a late one counts for the
        // latest question.
        keepAnswer(buffer, static_cast<size_t>(got), from, &answered_);
    }
}

std::vector<FoundGame> GameFinder::games() const {
    // The latest answers go in first and an older one is added only if its game is absent, so the
    // newest busy state wins.
    std::vector<FoundGame> games = answered_;
    for (const FoundGame& earlier : before_) {
        if (std::none_of(games.begin(), games.end(), [&](const FoundGame& game) { return sameGame(game, earlier); })) {
            games.push_back(earlier);
        }
    }
    return games;
}

std::vector<FoundGame> findGames(int waitMs, const std::vector<std::string>& targets, uint16_t port) {
    GameFinder finder(targets, port);
    finder.ask();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        // The cast drops fractions, so 3.7 ms left waits 4. Without the added 1, the last fraction
        // of a millisecond would call collect(0) over and over instead of waiting. The loop runs
        // to the deadline even after an answer, as other hosts may still reply.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        finder.collect(static_cast<int>(left) + 1);
    }
    return finder.games();
}

const FoundGame* firstFreeGame(const std::vector<FoundGame>& games) {
    const auto free = std::find_if(games.begin(), games.end(), [](const FoundGame& game) { return !game.busy; });
    // Points into the caller's vector, so it is valid only while that vector lives unchanged.
    return free == games.end() ? nullptr : &*free;
}

std::string describeFoundGame(const FoundGame& game) {
    return game.name + " at " + game.address + ":" + std::to_string(game.port) + (game.busy ? " (busy)" : " (free)");
}

std::string thisHostName() {
    char name[256] = "";
    // The array starts zeroed and its last byte is withheld from the call, so the name is
    // terminated even if the system cuts it without a terminator.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "kickabout";
    }
    return plainName(name);
}
