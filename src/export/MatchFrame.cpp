// MatchFrame: the game's own drawing into the view's back buffer.
#include "export/MatchFrame.h"

const BITMAP* drawMatchFrame(const View& view, const Game& game) {
    view.draw(game);
    return view.backBuffer;
}
