// MomentsFrame: today's marks over the designed frame: the goal banner, the instant replay's mark and the result's story.
#ifndef KICKABOUT_RENDER_MOMENTSFRAME_H
#define KICKABOUT_RENDER_MOMENTSFRAME_H

#include <allegro.h>

#include "moments/GoalShow.h"
#include "moments/MatchStory.h"
#include "render/ViewState.h"

// The sides are called RED and BLUE, or by their looks' names when those are the teams' own.
// "GOAL!", the side that scored and the new score, large, on a dark band across the middle of the play.
void drawGoalBanner(BITMAP* frame, const GoalBanner& banner, const SideLooks& sides);
// REPLAY at the top left and the hint that any key skips it.
void drawInstantReplayMark(BITMAP* frame);
// Beneath the designed result picture: the final score, each side's goals with their clock times, the
// shots and possession, and the keys (R only when `canWatch`).
void drawResultStory(BITMAP* frame, const MatchStory& story, int redScore, int blueScore, const SideLooks& sides,
                     bool canWatch);
// A dark band under a line of the library's font at (x, y), `width` pixels long, so that it reads over the crowd.
// It reaches this far beyond the line on every side.
constexpr int kTextBandPad = 4;
void drawTextBand(BITMAP* frame, int x, int y, int width);

#endif
