// MatchStory: what the result screen tells of a match: its goals with their clock times, shots and possession.
#ifndef KICKABOUT_MOMENTS_MATCHSTORY_H
#define KICKABOUT_MOMENTS_MATCHSTORY_H

#include <vector>

#include "match/Game.h"
#include "moments/MatchMoments.h"

struct GoalMoment {
    int team;   // kRedTeam or kBlueTeam
    int clock;  // the match clock at the goal as the score line shows it: a designed match's clock
};

// Gathered tick by tick from the match as it stands after each play tick; it reads the match only.
class MatchStory {
public:
    // A new match starts.
    void begin() { *this = MatchStory(); }
    // One play tick: the moments it had and the game after it.
    void afterTick(const Moments& moments, const Game& after);

    const std::vector<GoalMoment>& goals() const { return goals_; }
    int shots(int team) const { return team == kRedTeam ? redShots_ : blueShots_; }
    // The side's share of the ticks in which a player had the ball, in whole percent; the two add up
    // to 100, and are 50 each while nobody has had it.
    int possessionPercent(int team) const;

private:
    std::vector<GoalMoment> goals_;
    int redShots_ = 0;
    int blueShots_ = 0;
    long redBallTicks_ = 0;
    long blueBallTicks_ = 0;
};

// The team of the player who shot in the tick that left the game so, or 0: a kick that sent the ball
// off at a shot's speed from beside a player who wished to shoot.
int shootingTeam(const Game& after);

#endif
