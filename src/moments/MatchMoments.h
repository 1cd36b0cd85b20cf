// MatchMoments: what a tick of a match did that its presentation marks: a goal, a kickoff, full time.
#ifndef KICKABOUT_MOMENTS_MATCHMOMENTS_H
#define KICKABOUT_MOMENTS_MATCHMOMENTS_H

#include "match/Game.h"

// The few numbers of a game before a tick that tell, beside the game after it, what the tick did.
struct MomentMarks {
    Screen screen = Screen::Menu;
    int redScore = 0;
    int blueScore = 0;
    int kickoffCountdown = 0;
};
MomentMarks marksOf(const Game& game);

struct Moments {
    int goalTeam = 0;       // kRedTeam or kBlueTeam when the tick scored, else 0
    bool kickoff = false;   // the players were let go from their kickoff spots
    bool fullTime = false;  // the match ended on a result screen
    bool whistle() const { return kickoff || fullTime; }
};
Moments momentsOf(const MomentMarks& before, const Game& after);

#endif
