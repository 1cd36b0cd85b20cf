// World: the match state shared by every player and keeper.
#ifndef KICKABOUT_MATCH_WORLD_H
#define KICKABOUT_MATCH_WORLD_H

#include <allegro.h>

#include "match/Vector.h"

constexpr int kPlayerCount = 20;
constexpr int kSoundCount = 3;
constexpr int kMatchTicks = 18000;
constexpr int kKickoffTicks = 150;

enum Action { Standing = 0, Running = 1, Kicking = 2, Tackling = 3, Fallen = 4 };

enum SoundId { SoundGoal = 0, SoundKick = 1, SoundKnockdown = 2 };

class World {
public:
    Vector* playerPos[kPlayerCount] = {};  // the players' own pos objects
    SAMPLE* sounds[kSoundCount] = {};
    int playerAction[kPlayerCount] = {};   // actions at the start of the tick
    Vector* ballPos = nullptr;
    float ballVelX = 0.0f;
    float ballVelY = 0.0f;
    int ballAngle = 0;
    int ballOwner = -1;
    int passTarget = 0;
    int redScore = 0;
    int blueScore = 0;
    int kickoffCountdown = kKickoffTicks;
    int matchClock = kMatchTicks;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    void resetMatchState();
    void loadSounds();
    void playSound(int id) const;
};

#endif
