// ViewState: the drawing's own state, the camera and the draw list, worked out from the match it shows.
#ifndef KICKABOUT_RENDER_VIEWSTATE_H
#define KICKABOUT_RENDER_VIEWSTATE_H

#include "camera/Camera.h"
#include "render/DrawList.h"

class Game;

class ViewState {
public:
    Camera camera;
    DrawList drawList;

    // Catches up with the match as it stands after a tick, a seek or a restored state: the camera as
    // the last play tick's controls left it, and the entities sorted by depth as that tick left them.
    // Until a match's first play tick the list is the one a new game starts with (player 1 in every slot).
    void follow(const Game& game);
};

#endif
