// Player: one outfield player, his movement, actions and tactics.
#ifndef KICKABOUT_MATCH_PLAYER_H
#define KICKABOUT_MATCH_PLAYER_H

#include "match/Vector.h"
#include "match/WorldLink.h"

// A running player's actionTicks count round this many ticks.
constexpr int kRunningCycleTicks = 8;
// A shot leaves the foot at this speed, in pitch units a tick.
constexpr double kShotSpeed = 17;

class Player {
public:
    Vector pos;
    Vector target;
    Vector homeSpot;
    Vector prevPos;
    float heading = 0.0f;
    int team = 0;
    bool aiControlled = true;
    float moveX = 0.0f;
    float moveY = 0.0f;
    int index = 0;
    WorldLink world;
    bool wantsPass = false;
    bool wantsShoot = false;
    int passTimer = 0;
    int shootTimer = 0;
    int action = 0;
    int actionTicks = 0;

    void setHome(int newTeam, float x, float y);

    // `players` is the whole field, this player among them.
    void move(const Player players[]);
    void updateAction(bool moving);
    void chooseTarget(const Player players[]);
    void pass(const Player players[]);
    void shoot();
};

#endif
