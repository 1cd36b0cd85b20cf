// ViewState: the camera and the draw list brought up to the match's last tick.
#include "render/ViewState.h"

#include "match/Game.h"

void ViewState::follow(const Game& game) {
    camera = Camera::following(game.prevBallPos);
    drawList = DrawList();
    // The clock runs down from the first play tick of a match on.
    if (game.world.matchClock != kMatchTicks) {
        drawList.rebuild(game);
    }
}
