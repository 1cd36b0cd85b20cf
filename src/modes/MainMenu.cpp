// MainMenu: the rules' menu latch kept for eight entries, and the rules' input that keeps their item in step with the cursor.
#include "modes/MainMenu.h"

#include <algorithm>

#include "render/MenuEntries.h"
#include "modes/ScreenKeys.h"

MenuTick MainMenu::step(const Devices& devices, int rulesItem) {
    follow(rulesItem);
    MenuTick tick;
    if (backPressed(devices)) {
        tick.rules.escape = true;
        cursor_ = kQuitEntry;
    }
    move(devices, &tick.rules);
    if (choosePressed(devices)) {
        tick.open = choose(&tick.rules);
    }
    return tick;
}

// Back from a match or a result screen the rules have their own item; a press on this first tick
// is not read, as the rules' latch then still holds what was held in the match.
void MainMenu::follow(int rulesItem) {
    if (rulesItemOf(cursor_) != rulesItem) {
        cursor_ = entryOfRulesItem(rulesItem);
        latched_ = true;
    }
}

void MainMenu::move(const Devices& devices, TickInput* rules) {
    const bool up = devices.held[KEY_UP] || devices.stickUp;
    const bool down = devices.held[KEY_DOWN] || devices.stickDown;
    const bool wasLatched = latched_;
    latched_ = up || down;
    if (wasLatched) {
        return;
    }
    const int from = cursor_;
    cursor_ = std::clamp(cursor_ + (down ? 1 : 0) - (up ? 1 : 0), kFirstEntry, kMenuEntries);
    rules->menuUp = rulesItemOf(cursor_) < rulesItemOf(from);
    rules->menuDown = rulesItemOf(cursor_) > rulesItemOf(from);
}

std::unique_ptr<Mode> MainMenu::choose(TickInput* rules) const {
    switch (cursor_) {
    case kOnlineEntry:
        return screens_.online();
    case kReplaysEntry:
        return screens_.replays();
    case kOptionsEntry:
        return screens_.options();
    default:
        rules->menuEnter = true;
        return nullptr;
    }
}
