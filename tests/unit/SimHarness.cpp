// SimHarness: fresh headless games and released inputs for the simulation tests.
#include "SimHarness.h"

#include <allegro.h>

#include <vector>

static constexpr double kParkingY = 3000.0;
static constexpr double kParkingGap = 100.0;

// Kept reachable to the end, like the game's own, so that no leak checker reports them.
static std::vector<Game*>* const games = new std::vector<Game*>();

Game* freshGame() {
    games->push_back(new Game());
    return games->back();
}

void releaseInputs() {
    for (int k = 0; k < KEY_MAX; ++k) {
        key[k] = 0;
    }
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
}

void clearPitch(Game* game) {
    for (int i = 0; i < kPlayerCount; ++i) {
        game->players[i].pos.x = i * kParkingGap;
        game->players[i].pos.y = kParkingY;
    }
}

unsigned seedWithFirstDraw(int modulus, int draw, bool equal) {
    for (unsigned seed = 1;; ++seed) {
        Random draws(seed);
        if ((draws.next() % modulus == draw) == equal) {
            return seed;
        }
    }
}
