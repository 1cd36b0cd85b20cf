// Player movement: step and wishes, speed factors, the action machine, pitch bounds, separation and knock-downs.

#include "match/Player.h"
#include "match/World.h"
#include "match/Pitch.h"
#include "sim/Levels.h"
#include "sim/StepTowards.h"

// Advances one player by one tick: a computer player's target becomes a direction of -1, 0 or 1 on
// an axis and its timers become wishes, then wishes may kick the ball, speed factors scale the
// direction, and the result moves the player. The action machine runs after the step, so an action
// begun this tick changes the speed from the next tick on. Clamping and separation come last and
// correct the new position. The helpers share state through the Player's own fields and draw from
// the World's one random sequence, so adding, dropping or reordering a draw changes the play that
// follows.
static constexpr double kStraightStep = 4.5;
// Each axis of a diagonal step is 7 / 10 of a straight step.
static constexpr double kDiagonalNumerator = 7;
static constexpr double kDiagonalDenominator = 10;

// These factors multiply when several apply: a person's player with the ball runs at 0.8 * 1.3 =
// 1.04 of the plain step.
static constexpr double kCarrierFactor = 0.8;
static constexpr double kLungeFactor = 2;
// Tackle counts 0 to 7 double the step; from 8 until the tackle ends, it drops to a fifth.
static constexpr int kLungeTicks = 8;
static constexpr double kSpentTacklerFactor = 0.2;
static constexpr double kFallenFactor = 0.2;
static constexpr double kHumanFactor = 1.3;

// A computer player wishes to pass or shoot only with the ball this close.
static constexpr float kWishReach = 50;
static constexpr int kTimerSpread = 40;
// Beyond these x near either goal, three wishes in four are dropped.
static constexpr double kEndZone = 525;
static constexpr int kEndZoneChances = 4;
static constexpr int kEndZoneKeep = 1;

static constexpr int kKickTicks = 8;
static constexpr int kTackleTicks = 16;
static constexpr int kFallenTicks = 24;


static constexpr double kSeparation = 20;
// Players at least this squared distance apart need no push: rounded to a float, a distance
// of 20 or more is never below 20.
static constexpr double kSeparationSquared = kSeparation * kSeparation;
static constexpr int kNudgeChances = 10;
static constexpr int kNudgeHit = 2;
static constexpr double kNudge = 8;

// Rounds back to float after each factor, so changing the order of the factors can change the last
// bits of a step.
static float scaled(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

// The dead zone equals one plain straight step, so at factor 1 a step cannot carry the player past
// its target. With the target at 100, a player at 96 stays put on that axis and one at 95 steps.
static void decideStep(Player& p) {
    p.moveX = stepTowards(p.target.x, p.pos.x);
    p.moveY = stepTowards(p.target.y, p.pos.y);
}

static bool inEndZone(const Vector& ball) {
    return ball.x < -kEndZone || ball.x > kEndZone;
}

static const LevelKnobs& knobsFor(const Player& p) {
    return knobsOf(p.world->levelOfPlayer(p.index));
}

// A wish lasts one tick: it needs the timer to reach exactly 0 while the ball is near. The tests
// must come before the redraws, which replace that 0. A timer that runs out far from the ball
// restarts all the same. On normal, the next pass timer is 80 + 0 to 39 ticks.
static void decideWishes(Player& p, float dBall) {
    const LevelKnobs& knobs = knobsFor(p);
    p.passTimer -= 1;
    p.shootTimer -= 1;
    p.wantsPass = p.passTimer == 0 && dBall < kWishReach;
    p.wantsShoot = p.shootTimer == 0 && dBall < kWishReach;
    if (p.passTimer <= 0) {
        p.passTimer = p.world->random.next() % kTimerSpread + knobs.passTimerBase;
    }
    if (p.shootTimer <= 0) {
        p.shootTimer = p.world->random.next() % kTimerSpread + knobs.shootTimerBase;
    }
    // The draw happens only while the ball is in an end zone, but then whether or not there is a
    // wish to drop.
    if (inEndZone(p.world->ballPos) && p.world->random.next() % kEndZoneChances != kEndZoneKeep) {
        p.wantsPass = false;
        p.wantsShoot = false;
    }
}

static void applyFactor(Player& p, double factor) {
    p.moveX = scaled(p.moveX, factor);
    p.moveY = scaled(p.moveY, factor);
}

static void applySpeedFactors(Player& p) {
    if (p.index == p.world->ballOwner) {
        applyFactor(p, kCarrierFactor);
    }
    if (p.action == Tackling) {
        applyFactor(p, p.actionTicks < kLungeTicks ? kLungeFactor : kSpentTacklerFactor);
    }
    if (p.action == Fallen) {
        applyFactor(p, kFallenFactor);
    }
    if (!p.aiControlled) {
        applyFactor(p, kHumanFactor);
    } else {
        applyFactor(p, knobsFor(p).runFactor);
    }
}

// On a diagonal an axis moves 7 * 4.5 / 10 = 3.15, about 4.45 in all, so diagonal running is not
// faster than straight running. The factors are not zero, so scaling does not turn a diagonal into
// a straight step.
static void takeStep(Player& p) {
    const double moveX = p.moveX;
    const double moveY = p.moveY;
    if (p.moveX != 0 && p.moveY != 0) {
        p.pos.x += moveX * kDiagonalNumerator * kStraightStep / kDiagonalDenominator;
        p.pos.y += moveY * kDiagonalNumerator * kStraightStep / kDiagonalDenominator;
    } else {
        p.pos.x += moveX * kStraightStep;
        p.pos.y += moveY * kStraightStep;
    }
}

static void clampToPitch(Vector& pos) {
    if (pos.y > kHalfWidth) {
        pos.y = kHalfWidth;
    }
    if (pos.y < -kHalfWidth) {
        pos.y = -kHalfWidth;
    }
    if (pos.x > kHalfLength) {
        pos.x = kHalfLength;
    }
    if (pos.x < -kHalfLength) {
        pos.x = -kHalfLength;
    }
}

static bool offPitch(const Vector& point) {
    return point.x > kHalfLength || point.x < -kHalfLength || point.y > kHalfWidth ||
           point.y < -kHalfWidth;
}

// Puts the player exactly kSeparation from the other along the line through both.
static void pushClear(Vector& pos, const Vector& other, float f) {
    // With the other at (0, 0) and the player at (6, 8), f is 10 and the player lands on (12, 16),
    // 20 away. The caller must keep f above 0, as it is the divisor.
    const float dx = static_cast<float>(pos.x - other.x);
    const float dy = static_cast<float>(pos.y - other.y);
    pos.x = other.x + kSeparation * dx / f;
    pos.y = other.y + kSeparation * dy / f;
}

// Both numbers are drawn on every contact, whichever side the player is on.
static void nudge(Player& p) {
    const bool blueNudged = p.world->random.next() % kNudgeChances == kNudgeHit;
    if (blueNudged && p.index < kFirstRed) {
        p.pos.y -= kNudge;
    }
    const bool redNudged = p.world->random.next() % kNudgeChances == kNudgeHit;
    if (redNudged && p.index >= kFirstRed) {
        p.pos.y += kNudge;
    }
}

// Clearing the count gives the fall its full length, whatever the interrupted action had counted.
static void knockDown(Player& p) {
    p.world->playSound(SoundKnockdown);
    p.action = Fallen;
    p.actionTicks = 0;
}

// Moves only p, and measures each later neighbour from where the earlier pushes left it.
static void separate(Player& p, const Player players[]) {
    for (int i = 0; i < kPlayerCount; ++i) {
        if (i == p.index) {
            continue;
        }
        const Vector& other = players[i].pos;
        if (p.pos.squaredDistance(other) >= kSeparationSquared) {
            continue;
        }
        const float f = static_cast<float>(p.pos.distance(other));
        // Leaves out players on exactly the same spot, where there is no direction to push in and
        // pushClear would divide by zero.
        if (!(0 < f && f < kSeparation)) {
            continue;
        }
        pushClear(p.pos, other, f);
        nudge(p);
        // A player already down is not knocked down again, which would restart the count and the
        // sound.
        if (p.world->playerAction[i] == Tackling && p.action != Fallen) {
            knockDown(p);
        }
    }
}

void Player::move(const Player players[]) {
    const float dBall = static_cast<float>(pos.distance(world->ballPos));
    if (aiControlled) {
        decideStep(*this);
        decideWishes(*this, dBall);
    }
    // Kicks must come before prevPos is set below, because kickBall builds its vector in prevPos.
    if (wantsPass) {
        pass(players);
    }
    if (wantsShoot) {
        shoot();
    }
    applySpeedFactors(*this);
    prevPos.copy(pos);
    takeStep(*this);
    const bool moving = moveX != 0 || moveY != 0;
    updateAction(moving);
    // The heading is taken before the clamp, so a player running into a line still faces the way
    // it ran.
    if (moving) {
        heading = static_cast<float>(prevPos.bearing(pos));
    }
    clampToPitch(pos);
    if (offPitch(target)) {
        chooseTarget(players);
    }
    // A tackler is not pushed off the others, so it can get close enough to knock one down.
    if (action != Tackling) {
        separate(*this, players);
    }
}

static void countAction(Player& p, int length) {
    p.actionTicks += 1;
    if (p.actionTicks >= length) {
        p.actionTicks = 0;
        p.action = Standing;
    }
}

// Standing leaves actionTicks alone, so the running cycle resumes where it stopped.
static void standOrRun(Player& p, bool moving) {
    p.action = Standing;
    if (!moving) {
        return;
    }
    p.action = Running;
    p.actionTicks += 1;
    if (p.actionTicks >= kRunningCycleTicks) {
        p.actionTicks = 0;
    }
}

void Player::updateAction(bool moving) {
    // A kick, tackle or fall must run out before a new wish can start an action.
    const bool ready = action == Standing || action == Running;
    if (ready && (wantsShoot || wantsPass)) {
        action = Kicking;
        // A shot wished for without owning the ball becomes a tackle, even if a pass is wished for
        // too; a pass alone stays a kick.
        if (wantsShoot && world->ballOwner != index) {
            action = Tackling;
        }
    }
    switch (action) {
        case Kicking:
            countAction(*this, kKickTicks);
            break;
        case Tackling:
            countAction(*this, kTackleTicks);
            break;
        case Fallen:
            countAction(*this, kFallenTicks);
            break;
        default:
            standOrRun(*this, moving);
            break;
    }
}
