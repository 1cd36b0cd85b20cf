// Net fixtures: the fake link's queues and the scripted players.
#include "NetFixtures.h"

#include <algorithm>

// Carries messages between two ends in memory, with jitter and loss drawn from seeded generators,
// so the same scripts and calls give the same deliveries. A send goes through put, which drops the
// message or queues it with a due frame, and a receive goes through take, which hands out what is
// due. The test must advance the shared frame count for delayed messages to arrive.
static constexpr int kTwoPlayers = 3;

FakeLink::FakeLink(const LinkScript& toGuest, const LinkScript& toHost) {
    scripts_[0] = toGuest;
    scripts_[1] = toHost;
    random_[0] = toGuest.seed;
    random_[1] = toHost.seed;
    ends_[0] = std::make_unique<FakeEnd>(*this, 0);
    ends_[1] = std::make_unique<FakeEnd>(*this, 1);
}

uint32_t FakeLink::nextRandom(int side) {
    random_[side] = random_[side] * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, so they are dropped before put
    // takes remainders.
    return random_[side] >> 8;
}

void FakeLink::put(int fromSide, const Bytes& bytes, Delivery delivery) {
    const LinkScript& script = scripts_[fromSide];
    const bool reliable = delivery == Delivery::Reliable;
    if (muted_[fromSide] || (cut_[fromSide] && !reliable)) {
        return;
    }
    if (!reliable && static_cast<int>(nextRandom(fromSide) % 100) < script.lossPercent) {
        return;
    }
    int64_t due = frame_ + script.delay + (script.jitter > 0 ? nextRandom(fromSide) % (script.jitter + 1) : 0);
    if (reliable) {
        // A reliable message never overtakes an earlier one: if the last is due at frame 15 and
        // this one at 12, it moves to 15 and order_ breaks the tie.
        due = std::max(due, lastReliableDue_[fromSide]);
        lastReliableDue_[fromSide] = due;
    }
    queues_[1 - fromSide].push_back({due, order_++, bytes});
}

bool FakeLink::take(int side, Bytes* bytes) {
    std::vector<InFlight>& queue = queues_[side];
    auto best = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->due <= frame_ && (best == queue.end() || it->due < best->due ||
                                  (it->due == best->due && it->order < best->order))) {
            best = it;
        }
    }
    if (best == queue.end()) {
        return false;
    }
    *bytes = std::move(best->bytes);
    queue.erase(best);
    return true;
}

// Skips put, so loss, delay, cut and mute do not apply and the bytes can be taken in the current
// frame.
void FakeLink::inject(int toSide, const Bytes& bytes) {
    queues_[toSide].push_back({frame_, order_++, bytes});
}

void FakeEnd::send(const Bytes& message, Delivery delivery) {
    link_.put(side_, message, delivery);
}

bool FakeEnd::receive(Bytes* message) {
    return link_.take(side_, message);
}

bool FakeEnd::open() const {
    return link_.open_;
}

SideInput playerInput(int side, int tick) {
    // The direction is held for 17 ticks on side 0 and 23 on side 1; ticks 0 to 16 of side 0 give
    // phase 0, which is up and left.
    const uint32_t phase = static_cast<uint32_t>(tick / (17 + 6 * side)) * 2654435761u + static_cast<uint32_t>(side);
    SideInput input;
    input.up = (phase >> 7) % 3 == 0;
    input.down = (phase >> 7) % 3 == 1;
    input.left = (phase >> 11) % 3 == 0;
    input.right = (phase >> 11) % 3 == 1;
    input.pass = tick % (41 + side) == 0;
    input.shoot = tick % (67 + 5 * side) == 0;
    input.switchPlayer = tick % 233 == 0;
    return input;
}

std::unique_ptr<Game> twoPlayerGame() {
    auto game = std::make_unique<Game>();
    startMatch(*game, kTwoPlayers);
    return game;
}
