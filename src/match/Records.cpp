// Construction and set-up of the match records: World, Player, Keeper and Game.
#include "match/Game.h"

// Makes a new Game ready for kickoff: the world resets itself first, then the game numbers its
// players, links them and the keepers to that world, and sets up the match.
World::World() {
    resetMatchState();
}

void World::resetMatchState() {
    ballVelX = 0.0f;
    ballVelY = 0.0f;
    ballAngle = 0;
    redScore = 0;
    blueScore = 0;
    // Settings survive a reset, so a new length takes effect here.
    matchClock = settings.lengthTicks;
    passTarget = 0;
    kickoffCountdown = kKickoffTicks;
}

void Player::setHome(int newTeam, float x, float y) {
    team = newTeam;
    homeSpot.x = x;
    homeSpot.y = y;
}

void Keeper::place(float x, float y) {
    homeSpot.x = x;
    pos.x = homeSpot.x;
    homeSpot.y = y;
    pos.y = homeSpot.y;
}

Game::Game() {
    for (int i = 0; i < kPlayerCount; ++i) {
        players[i].index = i;
        players[i].world.link(&world);
    }
    redKeeper.world.link(&world);
    blueKeeper.world.link(&world);
    resetMatch();
}
