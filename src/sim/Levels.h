// Levels: the designed tactics' own knobs, turned for each level of the computer's play.
#ifndef KICKABOUT_SIM_LEVELS_H
#define KICKABOUT_SIM_LEVELS_H

#include "match/MatchSettings.h"

// Normal's values are the designed play's; easy and hard turn the same knobs, within the design's
// limits (no computer player runs as fast as a person's, and no knob reaches past the pitch).
struct LevelKnobs {
    int chaseRadius;           // a loose or opposing ball this close to a player's home spot is chased
    int passTimerBase;         // the fewest ticks between a computer player's wishes to pass
    int shootTimerBase;        // and to shoot or tackle
    int shotSpreadRange;       // a shot leaves within half this many degrees either side of the goal's centre
    double runFactor;          // a computer player's running speed, as a share of the designed one
    int keeperReaimChance;     // the keeper looks at the ball again one tick in this many
    double keeperReach;        // the keeper clears a ball this close
};

const LevelKnobs& knobsOf(Level level);

#endif
