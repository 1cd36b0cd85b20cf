// Outfield tactics: where each player walks, the pass, the shot, the pass receiver and the turn order.
#include <cmath>

#include "match/Game.h"
#include "match/Pitch.h"
#include "sim/Levels.h"

static constexpr int kDiscardedRange = 360;

static constexpr double kCarrierLead = 40;
static constexpr double kEvasionRadius = 50;
static constexpr double kEvasionShift = 60;

static constexpr int kRetargetChances = 30;
static constexpr int kRetargetHit = 2;
static constexpr int kRetargetDistances = 200;
static constexpr int kRetargetBearings = 360;

static constexpr float kPassReach = 30;
// Inside this the ball is under close control and is passed; beyond it, poked.
static constexpr float kPokeReach = 10;
static constexpr double kKickLength = 8;
static constexpr float kAimedPassRange = 200;
static constexpr double kPassJumpKicks = 2;
static constexpr double kPassSpeedScale = 200;

static constexpr float kShotReach = 10;

static constexpr double kFirstBestDifference = 500;
static constexpr double kRedReceiverRange = 200;

static bool isBlue(int index) {
    return index < kFirstRed;
}

static bool ballIsLooseOrOpposing(const Player& p) {
    const int owner = p.world->ballOwner;
    if (owner == -1) {
        return true;
    }
    return isBlue(p.index) ? owner >= kFirstRed : owner >= 0 && owner < kFirstRed;
}

// Sets the vector to the point `length` units from `origin` in the direction of `degrees`.
static void pointFrom(Vector& point, const Vector& origin, double length, double degrees) {
    point.x = 0;
    point.y = -length;
    point.rotate(degrees);
    point.translate(origin.x, origin.y);
}

static void dribble(Player& p, const Player players[]) {
    const bool blue = isBlue(p.index);
    p.target.x = blue ? p.pos.x - kCarrierLead : p.pos.x + kCarrierLead;
    p.target.y = p.pos.y;
    const int first = blue ? kFirstRed : 0;
    for (int i = first; i < first + kSideSize; ++i) {
        const Vector& opponent = players[i].pos;
        if (!(p.pos.distance(opponent) < kEvasionRadius)) {
            continue;
        }
        p.target.x += opponent.x > p.pos.x ? -kEvasionShift : kEvasionShift;
        p.target.y += opponent.y > p.pos.y ? -kEvasionShift : kEvasionShift;
    }
}

static const LevelKnobs& knobsFor(const Player& p) {
    return knobsOf(p.world->levelOfPlayer(p.index));
}

// The distance from the home spot to the ball, truncated, where it can start a chase. A ball
// or home spot put far off the pitch may lie farther than an int reaches; such a distance is
// never chased, so it is not converted.
static int chaseDistance(const Vector& homeSpot, const Vector& ball, int chaseRadius) {
    const double distance = homeSpot.distance(ball);
    return distance < chaseRadius ? static_cast<int>(distance) : chaseRadius;
}

void Player::chooseTarget(const Player players[]) {
    const int chaseRadius = knobsFor(*this).chaseRadius;
    const int d = chaseDistance(homeSpot, world->ballPos, chaseRadius);
    // Every call draws one number that it never uses.
    static_cast<void>(world->random.next() % kDiscardedRange);
    if (d < chaseRadius && ballIsLooseOrOpposing(*this)) {
        const int a = static_cast<int>(homeSpot.bearing(world->ballPos));
        pointFrom(target, homeSpot, d, a);
        return;
    }
    if (index == world->ballOwner) {
        dribble(*this, players);
    }
    if (world->random.next() % kRetargetChances != kRetargetHit) {
        return;
    }
    const int r = world->random.next() % kRetargetDistances;
    const int b = world->random.next() % kRetargetBearings;
    pointFrom(target, homeSpot, r, b);
}

// Builds the kick in prevPos, the player's scratch vector, and gives it to the ball.
static const Vector& kickBall(Player& p, double length, float degrees) {
    Vector& kick = p.prevPos;
    kick.x = 0;
    kick.y = -length;
    kick.rotate(degrees);
    p.world->ballVelX = static_cast<float>(kick.x);
    p.world->ballVelY = static_cast<float>(kick.y);
    return kick;
}

void Player::pass(const Player players[]) {
    const float d = static_cast<float>(pos.distance(world->ballPos));
    if (d > kPassReach) {
        return;
    }
    world->playSound(SoundKick);
    if (d > kPokeReach) {
        kickBall(*this, kKickLength, static_cast<float>(pos.bearing(world->ballPos)));
        return;
    }
    const Vector& receiver = players[world->passTarget].pos;
    const float c = static_cast<float>(pos.distance(receiver));
    const float angle = c < kAimedPassRange ? static_cast<float>(pos.bearing(receiver)) : heading;
    const Vector& kick = kickBall(*this, kKickLength, angle);
    world->ballPos.translate(kPassJumpKicks * kick.x, kPassJumpKicks * kick.y);
    world->ballVelX = static_cast<float>(c * static_cast<double>(world->ballVelX) / kPassSpeedScale);
    world->ballVelY = static_cast<float>(c * static_cast<double>(world->ballVelY) / kPassSpeedScale);
}

void Player::shoot() {
    const int spread = knobsFor(*this).shotSpreadRange;
    const float s = static_cast<float>(world->random.next() % spread - spread / 2);
    const float d = static_cast<float>(pos.distance(world->ballPos));
    if (d > kShotReach) {
        return;
    }
    world->playSound(SoundKick);
    Vector goal;
    goal.x = isBlue(index) ? -kHalfLength : kHalfLength;
    const float angle = static_cast<float>(pos.bearing(goal) + s);
    kickBall(*this, kShotSpeed, angle);
}

// The team-mate whose bearing from the carrier is nearest the carrier's heading, without
// wrapping at 360 degrees; a red carrier only looks at team-mates within kRedReceiverRange.
static void chooseReceiver(Game& game) {
    World* const world = &game.world;
    const int owner = world->ballOwner;
    if (owner < 0) {
        return;
    }
    const Player* const carrier = &game.players[owner];
    const bool blue = isBlue(owner);
    const int first = blue ? 0 : kFirstRed;
    double best = kFirstBestDifference;
    for (int i = first; i < first + kSideSize; ++i) {
        if (i == owner) {
            continue;
        }
        const Vector& mate = game.players[i].pos;
        const float b = static_cast<float>(carrier->pos.bearing(mate));
        const double diff = std::fabs(static_cast<double>(carrier->heading) - b);
        const bool inRange = blue || carrier->pos.distance(mate) < kRedReceiverRange;
        if (inRange && diff < best) {
            best = diff;
            world->passTarget = i;
        }
    }
}

static void takeTurn(Player& p, const Player players[]) {
    p.move(players);
    p.chooseTarget(players);
}

void Game::updatePlayers() {
    chooseReceiver(*this);
    if (world.matchClock % 2 == 1) {
        for (int i = 0; i < kPlayerCount; ++i) {
            takeTurn(players[i], players);
        }
    } else {
        for (int i = kPlayerCount - 1; i >= 0; --i) {
            takeTurn(players[i], players);
        }
    }
}
