// MatchFrame: the game's own drawing into the view's back buffer.
#include "export/MatchFrame.h"

const BITMAP* drawMatchFrame(const View& view, ViewState& own, const Game& game) {
    own.follow(game);
    view.draw(game, own);
    return view.backBuffer;
}
