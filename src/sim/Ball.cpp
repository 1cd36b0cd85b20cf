// Ball: rolling, friction, bounces off the lines, goals, and contact with the outfield players.
#include <cmath>

#include "match/Game.h"
#include "match/Pitch.h"

static constexpr double kFriction = 0.98;
// A velocity component slower than this stops dead.
static constexpr double kStopSpeed = 1.0;
// Below this squared speed the ball can be picked up; from it on it rebounds off players.
static constexpr double kSlowBallLimit = 64.0;
static constexpr double kContactRadius = 15.0;

static float slowedDown(float velocity) {
    const float slowed = static_cast<float>(static_cast<double>(velocity) * kFriction);
    if (std::fabs(static_cast<double>(slowed)) < kStopSpeed) {
        return 0.0f;
    }
    return slowed;
}

static void bounceOffTouchlines(World* world) {
    if (world->ballPos.y < -kHalfWidth && world->ballVelY < 0.0f) {
        world->ballVelY = -world->ballVelY;
    }
    if (world->ballPos.y > kHalfWidth && world->ballVelY > 0.0f) {
        world->ballVelY = -world->ballVelY;
    }
}

static bool inGoalMouth(const Vector& ballPos) {
    return -kGoalMouth < ballPos.y && ballPos.y < kGoalMouth;
}

static void restartAfterGoal(World* world, int* score) {
    world->ballPos.x = 0.0;
    *score += 1;
    world->kickoffCountdown = kKickoffTicks;
    world->playSound(SoundGoal);
}

static void bounceOffEndLines(World* world) {
    if (world->ballPos.x < -kHalfLength && world->ballVelX < 0.0f) {
        world->ballVelX = -world->ballVelX;
        if (inGoalMouth(world->ballPos)) {
            restartAfterGoal(world, &world->blueScore);
        }
    }
    if (world->ballPos.x > kHalfLength && world->ballVelX > 0.0f) {
        world->ballVelX = -world->ballVelX;
        if (inGoalMouth(world->ballPos)) {
            restartAfterGoal(world, &world->redScore);
        }
    }
}

static bool isSlow(const World* world) {
    const double vx = world->ballVelX;
    const double vy = world->ballVelY;
    return vx * vx + vy * vy < kSlowBallLimit;
}

static bool canTakeBall(int action) {
    return action == Standing || action == Running;
}

// The player takes the ball, and his side's human, if it has one, takes him over.
static void takeBall(Game* game, int i) {
    game->world.ballPos.copy(game->players[i].pos);
    game->world.ballOwner = i;
    if (i < kFirstRed && game->joystickPlayer >= 0) {
        game->joystickPlayer = i;
    }
    if (i >= kFirstRed && game->keyboardPlayer >= 0) {
        game->keyboardPlayer = i;
    }
}

// Every standing or running player within reach takes the ball in turn, each measured from
// where the one before put it, so the last of them in index order keeps it.
static void pickUp(Game* game) {
    for (int i = 0; i < kPlayerCount; ++i) {
        const Player* const player = &game->players[i];
        if (game->world.ballPos.distance(player->pos) < kContactRadius && canTakeBall(player->action)) {
            takeBall(game, i);
        }
    }
}

// Mirrors the ball's velocity off a player as off a post: the part towards him is reversed.
static void reflectOff(Game* game, const Vector& playerPos) {
    World* const world = &game->world;
    Vector v;
    v.x = world->ballVelX;
    v.y = world->ballVelY;
    const double towardsPlayer = playerPos.bearing(world->ballPos);
    v.rotate(-towardsPlayer);
    if (v.y > 0.0) {
        v.y = -v.y;
    }
    v.rotate(static_cast<float>(towardsPlayer));
    world->ballVelX = static_cast<float>(v.x);
    world->ballVelY = static_cast<float>(v.y);
}

// A fast ball rebounds off every player it is within reach of and has come closer to.
static void rebound(Game* game) {
    const World* const world = &game->world;
    for (int i = 0; i < kPlayerCount; ++i) {
        const Vector& playerPos = game->players[i].pos;
        const float reach = static_cast<float>(world->ballPos.distance(playerPos));
        if (reach < kContactRadius && game->prevBallPos.distance(playerPos) > reach) {
            reflectOff(game, playerPos);
        }
    }
}

void Game::updateBall() {
    prevBallPos.copy(world.ballPos);
    world.matchClock -= 1;
    world.ballOwner = -1;
    world.ballPos.x += world.ballVelX;
    world.ballPos.y += world.ballVelY;
    world.ballVelX = slowedDown(world.ballVelX);
    world.ballVelY = slowedDown(world.ballVelY);
    bounceOffTouchlines(&world);
    bounceOffEndLines(&world);
    if (isSlow(&world)) {
        pickUp(this);
    } else {
        rebound(this);
    }
}
