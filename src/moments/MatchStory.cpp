// MatchStory: goals kept as they come, a shot told by the ball's speed off a shooter's foot, possession by the ball's owner.
#include "moments/MatchStory.h"

#include <cmath>

#include "render/ShownClock.h"

// How near the ball a shooter stands once his step after the kick is taken, and how near a shot's
// speed the ball's must be (it is a float of that speed).
static constexpr double kShooterReach = 20.0;
static constexpr double kShotSpeedTolerance = 1e-3;
static constexpr long kWholePercent = 100;

int shootingTeam(const Game& after) {
    const World& world = after.world;
    if (!world.events.started(SoundKick)) {
        return 0;
    }
    const double speed = std::hypot(static_cast<double>(world.ballVelX), static_cast<double>(world.ballVelY));
    if (std::fabs(speed - kShotSpeed) > kShotSpeedTolerance) {
        return 0;
    }
    for (const Player& p : after.players) {
        if (p.wantsShoot && p.pos.distance(world.ballPos) <= kShooterReach) {
            return p.team;
        }
    }
    return 0;
}

void MatchStory::afterTick(const Moments& moments, const Game& after) {
    if (moments.goalTeam != 0) {
        goals_.push_back({moments.goalTeam, shownClockTicks(after.world)});
    }
    const int shooter = shootingTeam(after);
    redShots_ += shooter == kRedTeam ? 1 : 0;
    blueShots_ += shooter == kBlueTeam ? 1 : 0;
    const int owner = after.world.ballOwner;
    if (owner >= kFirstRed) {
        redBallTicks_ += 1;
    } else if (owner >= kFirstBlue) {
        blueBallTicks_ += 1;
    }
}

int MatchStory::possessionPercent(int team) const {
    const long all = redBallTicks_ + blueBallTicks_;
    if (all == 0) {
        return static_cast<int>(kWholePercent / 2);
    }
    const long red = (redBallTicks_ * kWholePercent + all / 2) / all;
    return static_cast<int>(team == kRedTeam ? red : kWholePercent - red);
}
