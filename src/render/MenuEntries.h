// MenuEntries: the main menu's entries, top to bottom, each one row: its words, and what choosing it does.
#ifndef KICKABOUT_RENDER_MENUENTRIES_H
#define KICKABOUT_RENDER_MENUENTRIES_H

#include <iterator>

#include "match/Game.h"

// The screens an entry may open over the menu.
enum class MenuScreen { None, Cup, Online, Replays, Options };

// The ink of an entry's words on the menu's picture (tools/assetgen gives each its colour).
enum class EntryInk { Red, Blue, Plain, Screen };

struct MenuEntry {
    const char* label;  // in large letters
    const char* hint;   // the line beneath; for the ways to play with keys, made from the keys (modes/MenuHints.h)
    EntryInk ink;
    // The rules' item the entry stands for: a way to play chooses its own, Quit theirs. An entry that
    // opens a screen keeps the rules on their Quit meanwhile, as leaving a screen shows them.
    int rulesItem;
    MenuScreen screen;
};

// Entries 1 to 4 are the rules' four ways to play, with the rules' own numbers; then the screens
// beside the match; Quit stays last. The menu's picture is drawn from these rows.
inline constexpr MenuEntry kMenuTable[] = {
    {"RED ON KEYBOARD", nullptr, EntryInk::Red, 1, MenuScreen::None},
    {"BLUE ON JOYSTICK", nullptr, EntryInk::Blue, 2, MenuScreen::None},
    {"TWO PLAYERS", "Red on the arrows, blue on WASD or the joystick", EntryInk::Plain, 3, MenuScreen::None},
    {"COMPUTER v COMPUTER", "Sit back and watch a match", EntryInk::Plain, 4, MenuScreen::None},
    {"CUP", "Eight teams, knock-out, against the computer", EntryInk::Screen, kQuitMenuItem, MenuScreen::Cup},
    {"ONLINE", "Host a match, or join a friend's", EntryInk::Screen, kQuitMenuItem, MenuScreen::Online},
    {"REPLAYS", "Watch or delete the matches you saved", EntryInk::Screen, kQuitMenuItem, MenuScreen::Replays},
    {"OPTIONS", "Keys, pads, window, sound, the match and teams", EntryInk::Screen, kQuitMenuItem, MenuScreen::Options},
    {"QUIT", "Leave the game", EntryInk::Plain, kQuitMenuItem, MenuScreen::None},
};

// Entries are numbered from 1, top to bottom.
constexpr int kFirstEntry = 1;
constexpr int kMenuEntries = static_cast<int>(std::size(kMenuTable));
constexpr int kQuitEntry = kMenuEntries;

constexpr const MenuEntry& menuEntry(int entry) {
    return kMenuTable[entry - kFirstEntry];
}

// The rules' highlighted item while an entry is highlighted.
constexpr int rulesItemOf(int entry) {
    return menuEntry(entry).rulesItem;
}

// The entry that shows the rules' highlighted item (1 to 5): the way to play of that number, or Quit.
constexpr int entryOfRulesItem(int item) {
    for (int entry = kFirstEntry; entry < kQuitEntry; ++entry) {
        if (menuEntry(entry).screen == MenuScreen::None && menuEntry(entry).rulesItem == item) {
            return entry;
        }
    }
    return kQuitEntry;
}

static_assert(menuEntry(kQuitEntry).rulesItem == kQuitMenuItem && menuEntry(kQuitEntry).screen == MenuScreen::None,
              "Quit is the last entry");

#endif
