// Simulation steps still to be written: each does nothing yet.
#include "match/Game.h"

void Game::updateBall() {}
void Game::updatePlayers() {}
void Game::handleControls() {}
void Keeper::update() {}
void Keeper::clearBall() {}
void Player::move() {}
void Player::updateAction(bool) {}
void Player::chooseTarget() {}
void Player::pass() {}
void Player::shoot() {}
