// MatchFrame: the one place the export draws the match: the frame the view shows for the game as it is.
#ifndef KICKABOUT_EXPORT_MATCHFRAME_H
#define KICKABOUT_EXPORT_MATCHFRAME_H

#include <allegro.h>

#include "match/Game.h"
#include "render/View.h"

// Follows the game with the view's own state and draws its current tick; returns the picture,
// kFrameWidth x kFrameHeight at 16 bits, which stays the view's and holds until the next draw.
const BITMAP* drawMatchFrame(const View& view, ViewState& own, const Game& game);

#endif
