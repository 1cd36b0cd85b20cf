// MenuEntries: the main menu's entries in their order on screen, and the rules' menu items they stand for.
#ifndef KICKABOUT_RENDER_MENUENTRIES_H
#define KICKABOUT_RENDER_MENUENTRIES_H

#include "match/Game.h"

// Entries 1 to 4 are the rules' four ways to play, with the rules' own numbers; then the screens
// beside the match; Quit stays last.
constexpr int kFirstEntry = 1;
constexpr int kOnlineEntry = 5;
constexpr int kReplaysEntry = 6;
constexpr int kOptionsEntry = 7;
constexpr int kQuitEntry = 8;
constexpr int kMenuEntries = kQuitEntry;

// The rules' highlighted item while an entry is highlighted: a way to play is its own item, and
// every entry from Online down to Quit keeps the rules on their Quit item.
constexpr int rulesItemOf(int entry) {
    return entry < kQuitMenuItem ? entry : kQuitMenuItem;
}

// The entry that shows the rules' highlighted item (1 to 5): their Quit is the last entry.
constexpr int entryOfRulesItem(int item) {
    return item < kQuitMenuItem ? item : kQuitEntry;
}

#endif
