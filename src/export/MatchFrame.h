// MatchFrame: the one place the export draws the match: the frame the view shows for the game as it is.
#ifndef KICKABOUT_EXPORT_MATCHFRAME_H
#define KICKABOUT_EXPORT_MATCHFRAME_H

#include <allegro.h>

#include "match/Game.h"
#include "render/View.h"

// Draws the game's current tick and returns the picture, kFrameWidth x kFrameHeight at 16 bits;
// it stays the view's and holds until the next draw.
const BITMAP* drawMatchFrame(const View& view, const Game& game);

#endif
