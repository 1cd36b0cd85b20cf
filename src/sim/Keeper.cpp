// Keeper: guards the point in front of his goal towards the ball and clears the ball when it comes near.

#include "match/Keeper.h"
#include "match/World.h"
#include "sim/Levels.h"
#include "sim/StepTowards.h"

// The keeper re-aims when a draw % LevelKnobs::keeperReaimChance is kReaimDraw.
static constexpr int kReaimDraw = 1;
static constexpr double kGuardDistance = 70.0;
static constexpr float kStep = 3.0f;
static constexpr double kDiagonalFactor = 0.7;
static constexpr double kClearanceSpeed = 17.0;
// Clearances leave between kClearanceMinAngle and kClearanceMinAngle + kClearanceSpread - 1 degrees.
static constexpr int kClearanceSpread = 60;
static constexpr int kClearanceMinAngle = 60;

static void reaim(Keeper* keeper) {
    keeper->target.x = 0.0;
    keeper->target.y = -kGuardDistance;
    keeper->target.rotate(keeper->homeSpot.bearing(keeper->world->ballPos));
    keeper->target.translate(keeper->homeSpot.x, keeper->homeSpot.y);
}

// Blue's keeper guards the goal at x = +700.
static const LevelKnobs& knobsFor(const Keeper& keeper) {
    return knobsOf(keeper.world->levelOf(keeper.homeSpot.x > 0.0 ? kBlueTeam : kRedTeam));
}

void Keeper::update() {
    const LevelKnobs& knobs = knobsFor(*this);
    if (world->random.next() % knobs.keeperReaimChance == kReaimDraw) {
        reaim(this);
    }
    float stepX = kStep * stepTowards(target.x, pos.x);
    float stepY = kStep * stepTowards(target.y, pos.y);
    if (stepX != 0.0f && stepY != 0.0f) {
        stepX = static_cast<float>(static_cast<double>(stepX) * kDiagonalFactor);
        stepY = static_cast<float>(static_cast<double>(stepY) * kDiagonalFactor);
    }
    pos.x += stepX;
    pos.y += stepY;
    if (pos.distance(world->ballPos) < knobs.keeperReach) {
        clearBall();
        world->playSound(SoundKick);
    }
}

void Keeper::clearBall() {
    const double side = homeSpot.x > 0.0 ? -1.0 : 1.0;
    kick.x = 0.0;
    kick.y = -kClearanceSpeed;
    kick.rotate(world->random.next() % kClearanceSpread + kClearanceMinAngle);
    kick.x = side * kick.x;
    world->ballVelX = static_cast<float>(kick.x);
    world->ballVelY = static_cast<float>(kick.y);
    world->ballPos.translate(kick.x, kick.y);
}
