// The host's TURN relay against a scripted server on loopback, on a clock of the test's own: the
// credentials' challenge, permissions for public addresses only, the channel bound to where the guest
// really sends from, data both ways, and the refreshes that keep all three alive through a whole match.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "meeting/StunMessage.h"
#include "meeting/TurnRelay.h"

namespace {

constexpr char kPassword[] = "s3cret-relay-password";

// A UDP socket bound to a free port on 127.0.0.1; where it is bound goes to `bound`.
int loopbackSocket(Endpoint* bound) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *bound = {address.sin_addr.s_addr, ntohs(address.sin_port)};
    return fd;
}

// A UDP socket on 127.0.0.1 that answers TURN requests as told, and remembers when each came.
class ScriptedServer {
public:
    ScriptedServer() { fd_ = loopbackSocket(&endpoint_); }
    ~ScriptedServer() { close(fd_); }

    const Endpoint& endpoint() const { return endpoint_; }

    // Answers what came: a 401 challenge to requests without credentials (or to all, when
    // `refuseAll`), success to the others; ChannelData is kept for the test to read.
    void answer(int64_t nowMs) {
        uint8_t datagram[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        for (ssize_t got; (got = recvfrom(fd_, datagram, sizeof datagram, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &length)) > 0;) {
            client_ = from;
            StunMessage request;
            if (!readStunMessage(datagram, static_cast<size_t>(got), &request)) {
                channelData.emplace_back(datagram, datagram + got);
                continue;
            }
            const uint16_t method = request.type & 0x3EEF;
            seen[method].push_back(nowMs);
            const bool signed_ = request.find(stun::kMessageIntegrity) != nullptr;
            if (request.find(stun::kMessageIntegrity) != nullptr) {
                users.push_back(request.text(stun::kUsername));
            }
            if (method == stun::kCreatePermission) {
                Endpoint peer;
                request.address(stun::kXorPeerAddress, &peer);
                permitted.push_back(peer.host);
            }
            StunWriter reply(static_cast<uint16_t>(method | (signed_ && !refuseAll ? stun::kSuccess : stun::kError)),
                             &request.transaction);
            if (!signed_ || refuseAll) {
                reply.add(stun::kErrorCode, std::vector<uint8_t>{0, 0, 4, 1})
                    .add(stun::kRealm, std::string("test.realm"))
                    .add(stun::kNonce, std::string("nonce-1"));
            } else if (method == stun::kAllocate) {
                reply.addXorAddress(stun::kXorRelayedAddress, relayed);
            }
            send(reply.finish());
        }
    }
    void send(const std::vector<uint8_t>& bytes) {
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client_), sizeof client_);
    }

    bool refuseAll = false;
    Endpoint relayed{htonl(0xCB007109), 50000};  // 203.0.113.9
    std::map<uint16_t, std::vector<int64_t>> seen;  // by method: when each request came
    std::vector<std::string> users;
    std::vector<uint32_t> permitted;
    std::vector<std::vector<uint8_t>> channelData;

private:
    int fd_ = -1;
    Endpoint endpoint_;
    sockaddr_in client_{};
};

// The game's socket, as ENet's would be: whatever the relay's local socket sends it.
class GameSocket {
public:
    GameSocket() {
        Endpoint bound;
        fd_ = loopbackSocket(&bound);
        port_ = bound.port;
    }
    ~GameSocket() { close(fd_); }
    uint16_t port() const { return port_; }
    std::string received() {
        char datagram[2048];
        const ssize_t got = recv(fd_, datagram, sizeof datagram, MSG_DONTWAIT);
        return got > 0 ? std::string(datagram, static_cast<size_t>(got)) : "";
    }
    void sendTo(uint16_t port, const std::string& text) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

uint32_t address(const char* text) {
    in_addr parsed;
    inet_pton(AF_INET, text, &parsed);
    return parsed.s_addr;
}

// A round: the relay sends what is due, the server answers, the relay takes the answers.
void round(TurnRelay& relay, ScriptedServer& server, int64_t nowMs) {
    relay.service(nowMs);
    server.answer(nowMs);
    relay.service(nowMs);
    server.answer(nowMs);
    relay.service(nowMs);
}

}  // namespace

TEST(TurnRelayTest, ARelayedGuestIsCarriedBothWaysAndKeptAliveForAWholeMatch) {
    ScriptedServer server;
    GameSocket game;
    std::string error;
    auto relay = TurnRelay::open(server.endpoint(), {"kickabout", kPassword}, game.port(), 0, &error);
    ASSERT_TRUE(relay) << error;
    round(*relay, server, 0);
    ASSERT_EQ(relay->state(), RelayState::Ready) << relay->failure();
    EXPECT_EQ(endpointText(relay->relayed()), "203.0.113.9:50000");
    EXPECT_EQ(server.seen[stun::kAllocate].size(), 2u) << "challenged once, then with the credentials";

    relay->permit(address("192.168.1.5"), 0);
    relay->permit(address("100.64.0.2"), 0);
    relay->permit(address("11.0.0.5"), 0);
    round(*relay, server, 0);
    EXPECT_EQ(server.permitted, std::vector<uint32_t>{address("11.0.0.5")}) << "public addresses only";

    // The guest's first datagram comes as a Data indication from a port STUN never saw.
    const Endpoint guest{address("11.0.0.5"), 40001};
    server.send(StunWriter(stun::kData | stun::kIndication)
                    .addXorAddress(stun::kXorPeerAddress, guest)
                    .add(stun::kDataAttribute, std::string("hello"))
                    .finish());
    round(*relay, server, 10);
    EXPECT_EQ(game.received(), "hello");
    ASSERT_EQ(server.seen[stun::kChannelBind].size(), 1u) << "a channel to where the guest sends from";
    game.sendTo(relay->localPort(), "world");
    round(*relay, server, 20);
    ASSERT_EQ(server.channelData.size(), 1u);
    EXPECT_EQ(std::string(server.channelData[0].begin() + 4, server.channelData[0].end()), "world");
    EXPECT_EQ(server.channelData[0][0], 0x40) << "in ChannelData once bound";
    server.send({0x40, 0x00, 0x00, 0x04, 'b', 'a', 'c', 'k'});
    round(*relay, server, 30);
    EXPECT_EQ(game.received(), "back");

    // Nine minutes of a match and then some, a second at a time: every lifetime renewed in time
    // (allocation 600 s, permission 300 s, channel 600 s on the server).
    for (int64_t now = 1000; now <= 660 * 1000; now += 1000) {
        round(*relay, server, now);
    }
    EXPECT_EQ(relay->state(), RelayState::Ready);
    const auto renewedWithin = [&](uint16_t method, int64_t lifetimeMs) {
        std::vector<int64_t> times = server.seen[method];
        times.push_back(660 * 1000);
        for (size_t i = 1; i < times.size(); ++i) {
            if (times[i] - times[i - 1] >= lifetimeMs) {
                return false;
            }
        }
        return times.size() > 2;
    };
    EXPECT_TRUE(renewedWithin(stun::kRefresh, 600 * 1000) || renewedWithin(stun::kAllocate, 600 * 1000));
    EXPECT_TRUE(renewedWithin(stun::kCreatePermission, 300 * 1000));
    EXPECT_TRUE(renewedWithin(stun::kChannelBind, 600 * 1000));
    for (const std::string& user : server.users) {
        EXPECT_EQ(user, "kickabout");
    }
}

TEST(TurnRelayTest, AWrongPasswordOrASilentServerFailsTheRelayAndSaysWhyWithoutThePassword) {
    {
        ScriptedServer server;
        server.refuseAll = true;
        GameSocket game;
        std::string error;
        auto relay = TurnRelay::open(server.endpoint(), {"kickabout", kPassword}, game.port(), 0, &error);
        ASSERT_TRUE(relay) << error;
        round(*relay, server, 0);
        EXPECT_EQ(relay->state(), RelayState::Failed);
        EXPECT_NE(relay->failure().find("refused the TURN user name or password"), std::string::npos) << relay->failure();
        EXPECT_EQ(relay->failure().find(kPassword), std::string::npos);
    }
    ScriptedServer silent;
    GameSocket game;
    std::string error;
    auto relay = TurnRelay::open(silent.endpoint(), {"kickabout", kPassword}, game.port(), 0, &error);
    ASSERT_TRUE(relay) << error;
    for (int64_t now = 0; now <= (kTurnSeconds + 1) * 1000; now += 250) {
        relay->service(now);
    }
    EXPECT_EQ(relay->state(), RelayState::Failed);
    EXPECT_NE(relay->failure().find("did not grant a relay within 3 seconds"), std::string::npos) << relay->failure();
}
