// Simulation steps still to be written: each does nothing yet.
#include "match/Game.h"

int Player::spriteFrame() const { return 0; }
void Player::draw(Camera*) const {}
void Game::draw() { clear_to_color(camera->backBuffer, makecol(0, 0, 0)); }
void Game::drawEntity(int) {}
