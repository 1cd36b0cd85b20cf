// Controls: the humans' input and the mouse during play, and switching the steered player.
#include "match/Game.h"
#include "match/Pitch.h"

// Farther than any player can be from the ball.
static constexpr float kFarAway = 9000.0f;

static void steer(Player* player, const SideInput& wishes) {
    player->moveX = 0.0f;
    player->moveY = 0.0f;
    if (wishes.up) {
        player->moveY -= 1.0f;
    }
    if (wishes.down) {
        player->moveY += 1.0f;
    }
    if (wishes.left) {
        player->moveX -= 1.0f;
    }
    if (wishes.right) {
        player->moveX += 1.0f;
    }
    player->wantsPass = wishes.pass;
    player->wantsShoot = wishes.shoot;
}

// The side's player nearest the ball; the lower index keeps a tie.
static int nearestToBall(Player players[], const Vector& ballPos, int first, int current) {
    int nearest = current;
    float best = kFarAway;
    for (int i = first; i < first + kSideSize; ++i) {
        const double d = players[i].pos.distance(ballPos);
        if (d < best) {
            nearest = i;
            best = static_cast<float>(d);
        }
    }
    return nearest;
}

void Game::handleControls(const TickInput& input) {
    Vector pointer;
    pointer.x = input.pointerX;
    pointer.y = input.pointerY;
    if (input.mouseLeft) {
        world.ballPos.copy(pointer);
    }
    if (input.mouseRight) {
        players[0].homeSpot.copy(pointer);
    }
    if (keyboardPlayer >= 0) {
        steer(&players[keyboardPlayer], input.red);
        if (input.red.switchPlayer) {
            keyboardPlayer = nearestToBall(players, world.ballPos, kFirstRed, keyboardPlayer);
        }
    }
    if (joystickPlayer >= 0) {
        steer(&players[joystickPlayer], input.blue);
        if (input.blue.switchPlayer) {
            joystickPlayer = nearestToBall(players, world.ballPos, kFirstBlue, joystickPlayer);
        }
    }
}
