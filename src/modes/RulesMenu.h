// RulesMenu: the rules' five-item menu as the main menu drives it: their highlight set, then their own tick.
#ifndef KICKABOUT_MODES_RULESMENU_H
#define KICKABOUT_MODES_RULESMENU_H

#include "match/Game.h"
#include "match/TickInput.h"

// What the main menu asks of the rules for one tick: the item of theirs its cursor stands for (1 to
// 5), and their input, which holds no arrows: only Escape, and Enter to choose that item.
struct RulesMenuTick {
    int item = kFirstMenuItem;
    TickInput input;
};

// The rules' highlight is put on the item, where their own arrows would have brought it; their tick
// then runs as designed, so a way to play starts, or Quit quits, exactly as in the rules' own menu.
inline TickEvents stepRulesMenu(Game* game, const RulesMenuTick& tick) {
    game->menuCursor = tick.item;
    return game->update(tick.input);
}

#endif
