// Simulation steps still to be written: each does nothing yet.
#include "match/Game.h"

void Game::updateBall() {}
void Game::handleControls() {}
void Keeper::update() {}
void Keeper::clearBall() {}
