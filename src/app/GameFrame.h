// GameFrame: the game's own frame (the menu, a match or a result screen) as a mode draws it.
#ifndef KICKABOUT_APP_GAMEFRAME_H
#define KICKABOUT_APP_GAMEFRAME_H

#include <allegro.h>

#include "render/View.h"
#include "render/ViewState.h"

// Composes the frame in the view's back buffer, through the camera and draw list worked out from the
// match as it stands, and copies it to `frame` unless that is the back buffer.
inline void drawGameFrame(const View& view, const Game& game, BITMAP* frame) {
    ViewState own;
    own.follow(game);
    view.draw(game, own);
    if (frame != view.backBuffer) {
        blit(view.backBuffer, frame, 0, 0, 0, 0, view.backBuffer->w, view.backBuffer->h);
    }
}

#endif
