// Draw list: entity codes kept in ascending order of their depth key.
#include "match/Game.h"

void Game::insertDrawOrder(int code, float key, int count) {
    for (int i = 0; i < count; ++i) {
        if (key < drawDepth[i]) {
            for (int j = count; j > i; --j) {
                drawOrder[j] = drawOrder[j - 1];
                drawDepth[j] = drawDepth[j - 1];
            }
            drawOrder[i] = code;
            drawDepth[i] = key;
            return;
        }
    }
    drawOrder[count] = code;
    drawDepth[count] = key;
}
