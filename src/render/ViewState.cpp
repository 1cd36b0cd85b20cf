// ViewState: the camera and the draw list brought up to the match's last tick.
#include "render/ViewState.h"

#include "match/Game.h"

// The match has played a tick since the menu started it: the clock runs down from the first one on.
static bool hasPlayed(const Game& game) {
    const bool inMatch = game.screen == Screen::Playing || game.screen == Screen::RedWins ||
                         game.screen == Screen::BlueWins;
    return inMatch && game.world.matchClock != kMatchTicks;
}

void ViewState::follow(const Game& game) {
    camera = Camera::following(game.prevBallPos);
    if (hasPlayed(game)) {
        drawList.rebuild(game);
    }
}
