// MatchFrame: the game's own drawing into its back buffer.
#include "export/MatchFrame.h"

const BITMAP* drawMatchFrame(Game& game) {
    game.draw();
    return game.camera->backBuffer;
}
