// MomentsFrame: today's marks over the designed frame: the goal banner, the instant replay's mark and the result's story.
#ifndef KICKABOUT_RENDER_MOMENTSFRAME_H
#define KICKABOUT_RENDER_MOMENTSFRAME_H

#include <allegro.h>

#include <string>

#include "moments/GoalShow.h"
#include "moments/MatchStory.h"
#include "render/ViewState.h"

// The sides are called Red and Blue, or by their looks' names when those are the teams' own.

// "GOAL!", the side that scored and the new score.
struct GoalBannerLines {
    std::string word;
    std::string scorer;
    std::string score;
};
GoalBannerLines goalBannerLines(const GoalBanner& banner, const SideLooks& sides);
// The banner's lines large on a dark band across the middle of the play, the scorer in the designed
// side's colour (a team's in the ink).
void drawGoalBanner(BITMAP* frame, const GoalBanner& banner, const SideLooks& sides);

// REPLAY at the top left and the hint that any key skips it.
void drawInstantReplayMark(BITMAP* frame);
// REPLAY at the top left with `line` in the hint's place.
void drawInstantReplayMark(BITMAP* frame, const char* line);

// What the result screen tells beneath the designed picture: the final score, each side's goals with
// their clock times, the shots and possession, and the keys (R only when `canWatch`; Escape to `escapeTo`).
struct ResultStoryLines {
    std::string score;
    std::string redGoals;
    std::string blueGoals;
    std::string figures;
    std::string keys;
};
ResultStoryLines resultStoryLines(const MatchStory& story, int redScore, int blueScore, const SideLooks& sides,
                                  bool canWatch, const std::string& escapeTo);
// Drawn beneath the designed result picture, each side's goals in its colour as the banner's scorer is.
void drawResultStory(BITMAP* frame, const ResultStoryLines& lines, const SideLooks& sides);
// A dark band under a line of the library's font at (x, y), `width` pixels long, so that it reads over the crowd.
// It reaches this far beyond the line on every side.
constexpr int kTextBandPad = 4;
void drawTextBand(BITMAP* frame, int x, int y, int width);

#endif
