// GameFrame: the game's own frame (the menu, a match or a result screen) as the window and the clips draw it.
#ifndef KICKABOUT_RENDER_GAMEFRAME_H
#define KICKABOUT_RENDER_GAMEFRAME_H

#include <allegro.h>

#include "render/View.h"
#include "render/ViewState.h"

// Copies the frame composed in the view's back buffer to `frame` unless that is the back buffer.
inline void copyBackBuffer(const View& view, BITMAP* frame) {
    if (frame != view.backBuffer) {
        blit(view.backBuffer, frame, 0, 0, 0, 0, view.backBuffer->w, view.backBuffer->h);
    }
}

// Composes the frame in the view's back buffer, through the camera and draw list worked out from the
// match as it stands, the sides in their teams' looks, and copies it to `frame` (a clip passes the back
// buffer itself).
inline void drawGameFrame(const View& view, const Game& game, BITMAP* frame, const SideLooks& sides = SideLooks()) {
    ViewState own;
    own.follow(game);
    own.sides = sides;
    view.draw(game, own);
    copyBackBuffer(view, frame);
}

// The same with the menu's cursor on `menuEntry` should the game be on its menu, in either presentation,
// and the sides in their teams' looks.
inline void drawGameFrame(const View& view, const Game& game, int menuEntry, Presentation presentation,
                          BITMAP* frame, const SideLooks& sides = SideLooks()) {
    ViewState own;
    own.follow(game);
    own.sides = sides;
    view.draw(game, own, menuEntry, presentation);
    copyBackBuffer(view, frame);
}

#endif
