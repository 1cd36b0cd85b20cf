// ViewState: the camera and the draw list brought up to the match's last tick.
#include "render/ViewState.h"

#include "match/Game.h"

void ViewState::follow(const Game& game) {
    camera = Camera::following(game.prevBallPos);
    drawList = DrawList();
    if (game.world.playHasBegun()) {
        drawList.rebuild(game);
    }
}
