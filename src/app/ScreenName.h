// ScreenName: what the event log calls the screen a game is on, for the scripts that drive the game.
#ifndef KICKABOUT_APP_SCREENNAME_H
#define KICKABOUT_APP_SCREENNAME_H

#include <string>

#include "match/Game.h"

// The menu item under the cursor (1 to 5), 0 during play, 10 or 11 on the result screens, -1 once quit.
inline std::string screenName(const Game& game) {
    return std::to_string(screenNumber(game));
}

#endif
