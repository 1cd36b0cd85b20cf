// World: the match state shared by every player and keeper.
#ifndef KICKABOUT_MATCH_WORLD_H
#define KICKABOUT_MATCH_WORLD_H

#include "match/MatchSettings.h"
#include "match/Random.h"
#include "match/TickEvents.h"
#include "match/Vector.h"

constexpr int kPlayerCount = 20;
// Players 0 to 9 are blue (team 2, defending x = +700), 10 to 19 red (team 1, defending x = -700).
constexpr int kSideSize = 10;
constexpr int kFirstBlue = 0;
constexpr int kFirstRed = 10;
constexpr int kRedTeam = 1;
constexpr int kBlueTeam = 2;
constexpr int kKickoffTicks = 150;

enum Action { Standing = 0, Running = 1, Kicking = 2, Tackling = 3, Fallen = 4 };

class World {
public:
    int playerAction[kPlayerCount] = {};   // actions at the start of the tick
    Vector ballPos;
    float ballVelX = 0.0f;
    float ballVelY = 0.0f;
    int ballAngle = 0;
    int ballOwner = -1;
    int passTarget = 0;
    int redScore = 0;
    int blueScore = 0;
    int kickoffCountdown = kKickoffTicks;
    int matchClock = kMatchTicks;
    Random random;      // every random number of the match
    TickEvents events;  // what the tick being run has started so far
    // Set before a match starts and fixed through it. Copied with the state, but outside its walk (see
    // StateFields.h): a replay and an online welcome carry it beside the state, so that the designed
    // settings leave every encoded state and checksum as they were.
    MatchSettings settings;
    // The level each side plays at: its setting while no person steers one of its players, else Normal.
    // Every play tick sets both from the settings before anyone moves.
    Level redPlays = Level::Normal;
    Level bluePlays = Level::Normal;

    World();
    void resetMatchState();
    void playSound(int id);
    Level levelOf(int team) const { return team == kRedTeam ? redPlays : bluePlays; }
    Level levelOfPlayer(int index) const { return index < kFirstRed ? bluePlays : redPlays; }
    // Whether a tick of play has run since the match began: the clock runs down from the first one.
    bool playHasBegun() const { return matchClock != settings.lengthTicks; }
};

#endif
