// Net fixtures: a scripted in-memory link between two sessions or two online matches, and the inputs two players give.
#ifndef KICKABOUT_TESTS_NETFIXTURES_H
#define KICKABOUT_TESTS_NETFIXTURES_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/Game.h"
#include "net/OnlineLimits.h"
#include "net/Session.h"

// How the fake link treats a datagram: delay in frames (base plus up to `jitter`), loss of unreliable ones.
struct LinkScript {
    int delay = 0;
    int jitter = 0;
    int lossPercent = 0;
    uint32_t seed = 1;
};

class FakeLink;

// One end of a FakeLink.
class FakeEnd : public Transport {
public:
    FakeEnd(FakeLink& link, int side) : link_(link), side_(side) {}
    void send(const Bytes& message, Delivery delivery) override;
    bool receive(Bytes* message) override;
    bool open() const override;

private:
    FakeLink& link_;
    int side_;
};

// Two ends whose messages arrive after scripted delays, counted in frames of a shared clock.
class FakeLink {
public:
    FakeLink(const LinkScript& toGuest, const LinkScript& toHost);
    FakeEnd& end(int side) { return *ends_[side]; }
    void nextFrame() { ++frame_; }
    // While cut, every unreliable message sent from `side` is lost.
    void cut(int side, bool cut) { cut_[side] = cut; }
    // While muted, every message sent from `side` is lost, reliable or not.
    void mute(int side, bool muted) { muted_[side] = muted; }
    void close() { open_ = false; }
    // Queues raw bytes as if the other end had sent them.
    void inject(int toSide, const Bytes& bytes);

private:
    friend class FakeEnd;
    struct InFlight {
        int64_t due;
        int64_t order;
        Bytes bytes;
    };
    uint32_t nextRandom(int side);
    void put(int fromSide, const Bytes& bytes, Delivery delivery);
    bool take(int side, Bytes* bytes);

    std::unique_ptr<FakeEnd> ends_[2];
    LinkScript scripts_[2];
    uint32_t random_[2];
    std::vector<InFlight> queues_[2];  // by receiving side
    int64_t lastReliableDue_[2] = {0, 0};
    int64_t frame_ = 0;
    int64_t order_ = 0;
    bool cut_[2] = {false, false};
    bool muted_[2] = {false, false};
    bool open_ = true;
};

// One end of a FakeLink as the link of an online match: connected from the start, closed when the fake
// link closes or this side leaves.
class FakeMatchLink : public MatchLink {
public:
    FakeMatchLink(FakeLink& link, int side) : end_(link.end(side)) {}
    void service(int) override {}
    void flush() override {}
    void close() override { left_ = true; }
    LinkState state() const override { return left_ || !end_.open() ? LinkState::Closed : LinkState::Connected; }
    const std::string& closeReason() const override { return left_ ? kLeft : kLost; }
    uint16_t port() const override { return kDefaultPort; }
    uint64_t sentBytes() const override { return 0; }
    uint64_t receivedBytes() const override { return 0; }
    void send(const Bytes& message, Delivery delivery) override {
        if (!left_) {
            end_.send(message, delivery);
        }
    }
    bool receive(Bytes* message) override { return !left_ && end_.receive(message); }
    bool open() const override { return state() == LinkState::Connected; }

private:
    inline static const std::string kLeft = "this side left";
    inline static const std::string kLost = "the connection was lost";
    FakeEnd& end_;
    bool left_ = false;
};

// What a person on `side` might press at `tick`: runs that change now and then, passes and shots.
SideInput playerInput(int side, int tick);

// A game at the start of a two-player match, without pictures or sounds.
std::unique_ptr<Game> twoPlayerGame();

#endif
