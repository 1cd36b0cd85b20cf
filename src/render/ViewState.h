// ViewState: what the drawing keeps of its own between frames: the camera and the draw list.
#ifndef KICKABOUT_RENDER_VIEWSTATE_H
#define KICKABOUT_RENDER_VIEWSTATE_H

#include "camera/Camera.h"
#include "render/DrawList.h"

class Game;

class ViewState {
public:
    Camera camera;
    DrawList drawList;

    // Catches up with the match after a tick (or a restored state): the camera as the last play
    // tick's controls left it, and the draw list sorted again once a tick of play has run since the
    // match started. Right after the menu starts a match the list is still the one before.
    void follow(const Game& game);
};

#endif
