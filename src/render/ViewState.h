// ViewState: the drawing's own state, the camera and the draw list, worked out from the match it shows.
#ifndef KICKABOUT_RENDER_VIEWSTATE_H
#define KICKABOUT_RENDER_VIEWSTATE_H

#include <allegro.h>

#include <string>

#include "camera/Camera.h"
#include "render/DrawList.h"

class Game;

// What the sides wear and are called when they are not the designed red and blue: each side's frames
// (kFrameCount of them) and its name in the score line; null frames and empty names for the designed ones.
struct SideLooks {
    BITMAP* const* redFrames = nullptr;
    BITMAP* const* blueFrames = nullptr;
    std::string redName;
    std::string blueName;
};

class ViewState {
public:
    Camera camera;
    DrawList drawList;
    SideLooks sides;

    // Catches up with the match as it stands after a tick, a seek or a restored state: the camera as
    // the last play tick's controls left it, and the entities sorted by depth as that tick left them.
    // Until a match's first play tick the list is the one a new game starts with (player 1 in every slot).
    void follow(const Game& game);
};

#endif
