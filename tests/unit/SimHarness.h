// SimHarness: fresh headless games and released inputs for the simulation tests.
#ifndef KICKABOUT_TESTS_SIM_HARNESS_H
#define KICKABOUT_TESTS_SIM_HARNESS_H

#include "match/Game.h"

// A newly built game, in the menu. It stays alive until the tests end.
Game* freshGame();

// No key or mouse button held; the mouse at (0, 0).
void releaseInputs();

// Puts every outfield player far beyond the near touchline, well apart from each other.
void clearPitch(Game* game);

// A seed after which the match's first random draw % modulus equals `draw` (or differs from it).
unsigned seedWithFirstDraw(int modulus, int draw, bool equal);

#endif
