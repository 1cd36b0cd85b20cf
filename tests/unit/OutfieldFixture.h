// OutfieldFixture: a headless Game with still, far-apart players, and helpers to replay rand() and count sounds.
#ifndef KICKABOUT_TESTS_OUTFIELDFIXTURE_H
#define KICKABOUT_TESTS_OUTFIELDFIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "SoundLog.h"
#include "match/Game.h"

// The numbers rand() gives after srand(seed), without disturbing the sequence the test runs on.
inline std::vector<int> randAfter(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n) {
        numbers.push_back(std::rand());
    }
    std::srand(seed);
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

// How many numbers were drawn since srand(seed): the place of the next two in the replay.
inline int drawsSince(unsigned seed) {
    const int next = std::rand();
    const int after = std::rand();
    const std::vector<int> replay = randAfter(seed, 200);
    for (int n = 0; n + 1 < static_cast<int>(replay.size()); ++n) {
        if (replay[n] == next && replay[n + 1] == after) {
            return n;
        }
    }
    return -1;
}

class OutfieldTest : public ::testing::Test {
protected:
    Game* game = nullptr;
    World* world = nullptr;

    // The one Game of the test program; tests reset what they use.
    static Game* sharedGame() {
        static Game* const shared = withLoggedSounds(new Game());
        return shared;
    }

    // Swaps the loaded sounds for the fixture's own, so that the log tells the three apart.
    static Game* withLoggedSounds(Game* game) {
        for (int id = 0; id < kSoundCount; ++id) {
            if (game->world->sounds[id] != nullptr) {
                destroy_sample(game->world->sounds[id]);
            }
            game->world->sounds[id] = soundFor(id);
        }
        return game;
    }

    void SetUp() override { reset(); }

    // Every player still and far from the others, the ball loose and far away, no sound played.
    void reset() {
        game = sharedGame();
        world = game->world;
        game->resetMatch();
        for (int i = 0; i < kPlayerCount; ++i) {
            Player* const p = game->players[i];
            place(i, -585 + 130 * (i % 10), i < 10 ? -150 : 150);
            p->heading = 0.0f;
            p->aiControlled = true;
            p->moveX = 0.0f;
            p->moveY = 0.0f;
            p->wantsPass = false;
            p->wantsShoot = false;
            p->passTimer = 1000;
            p->shootTimer = 1000;
            p->action = Standing;
            p->actionTicks = 0;
            world->playerAction[i] = Standing;
        }
        setBall(0, 900);
        world->ballVelX = 0.0f;
        world->ballVelY = 0.0f;
        world->ballOwner = -1;
        world->passTarget = 0;
        world->matchClock = kMatchTicks;
        playedSamples().clear();
    }

    Player* player(int i) const { return game->players[i]; }

    // Puts the player, his target and his home spot on one point.
    void place(int i, double x, double y) const {
        Player* const p = game->players[i];
        p->pos->x = x;
        p->pos->y = y;
        p->target->copy(p->pos);
        p->homeSpot->copy(p->pos);
    }

    void setBall(double x, double y) const {
        world->ballPos->x = x;
        world->ballPos->y = y;
    }

    void startTackle(int i) const {
        player(i)->action = Tackling;
        world->playerAction[i] = Tackling;
    }

    // Each sound gets its own sample, so that the log tells them apart.
    static SAMPLE* soundFor(int id) {
        static SAMPLE* const samples[kSoundCount] = {
            create_sample(8, 0, 11025, 1), create_sample(8, 0, 11025, 1),
            create_sample(8, 0, 11025, 1)};
        return samples[id];
    }

    int timesPlayed(int id) const {
        const std::vector<const SAMPLE*>& played = playedSamples();
        return static_cast<int>(std::count(played.begin(), played.end(), world->sounds[id]));
    }

    int soundsPlayed() const { return static_cast<int>(playedSamples().size()); }
};

#endif
