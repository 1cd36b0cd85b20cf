// Keeper: a goalkeeper who guards the line between his goal and the ball.
#ifndef KICKABOUT_MATCH_KEEPER_H
#define KICKABOUT_MATCH_KEEPER_H

#include "match/Vector.h"
#include "match/WorldLink.h"

class Keeper {
public:
    Vector pos;
    Vector target;
    Vector homeSpot;
    Vector kick;
    WorldLink world;

    void place(float x, float y);
    void update();
    void clearBall();
};

#endif
