// OutfieldFixture: a new headless Game with still, far-apart players, and helpers to foresee its random draws and count its sounds.
#ifndef KICKABOUT_TESTS_OUTFIELDFIXTURE_H
#define KICKABOUT_TESTS_OUTFIELDFIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "match/Game.h"

// The world of the outfield test running now: the helpers below seed and read its random sequence.
inline World*& testWorld() {
    static World* world = nullptr;
    return world;
}

// Seeds the match's sequence and gives the numbers it will draw next.
inline std::vector<int> randAfter(unsigned seed, int count) {
    testWorld()->random.reseed(seed);
    Random ahead = testWorld()->random;
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n) {
        numbers.push_back(ahead.next());
    }
    return numbers;
}

// The first seed whose sequence satisfies the test, seeded and ready.
inline unsigned seedWhere(int count, const std::function<bool(const std::vector<int>&)>& test) {
    for (unsigned seed = 1;; ++seed) {
        if (test(randAfter(seed, count))) {
            return seed;
        }
    }
}

// How many numbers the match has drawn since it was seeded with `seed`.
inline int drawsSince(unsigned seed) {
    Random ahead = testWorld()->random;
    const int next = ahead.next();
    const int after = ahead.next();
    Random replay(seed);
    int previous = replay.next();
    for (int n = 0; n < 200; ++n) {
        const int current = replay.next();
        if (previous == next && current == after) {
            return n;
        }
        previous = current;
    }
    return -1;
}

class OutfieldTest : public ::testing::Test {
protected:
    std::unique_ptr<Game> owned;
    Game* game = nullptr;
    World* world = nullptr;

    void SetUp() override { reset(); }

    // A new game: every player still and far from the others, the ball loose and far away, no sound started.
    void reset() {
        owned = std::make_unique<Game>();
        game = owned.get();
        world = &game->world;
        testWorld() = world;
        for (int i = 0; i < kPlayerCount; ++i) {
            Player* const p = &game->players[i];
            place(i, -585 + 130 * (i % 10), i < 10 ? -150 : 150);
            p->passTimer = 1000;
            p->shootTimer = 1000;
        }
        setBall(0, 900);
    }

    Player* player(int i) const { return &game->players[i]; }

    // Puts the player, his target and his home spot on one point.
    void place(int i, double x, double y) const {
        Player* const p = &game->players[i];
        p->pos.x = x;
        p->pos.y = y;
        p->target.copy(p->pos);
        p->homeSpot.copy(p->pos);
    }

    void setBall(double x, double y) const {
        world->ballPos.x = x;
        world->ballPos.y = y;
    }

    void startTackle(int i) const {
        player(i)->action = Tackling;
        world->playerAction[i] = Tackling;
    }

    int timesPlayed(int id) const { return world->events.soundStarts[id]; }

    int soundsPlayed() const {
        int total = 0;
        for (const int count : world->events.soundStarts) {
            total += count;
        }
        return total;
    }
};

#endif
