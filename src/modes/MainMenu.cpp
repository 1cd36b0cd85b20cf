// MainMenu: the cursor moved by each press, and the rules' input for the entry it stands on.
#include "modes/MainMenu.h"

#include <algorithm>

#include "render/MenuEntries.h"
#include "modes/ScreenKeys.h"

MenuTick MainMenu::step(const Devices& devices, int rulesItem) {
    follow(rulesItem);
    MenuTick tick;
    const MenuKeys keys = menuKeys(devices);
    if (keys.back) {
        tick.rules.input.escape = true;
        cursor_ = kQuitEntry;
    }
    cursor_ = std::clamp(cursor_ + keys.rows(), kFirstEntry, kMenuEntries);
    tick.rules.item = rulesItemOf(cursor_);
    if (keys.choose) {
        tick.open = choose(&tick.rules.input);
    }
    return tick;
}

// Back from a match or a result screen the rules have their own item.
void MainMenu::follow(int rulesItem) {
    if (rulesItemOf(cursor_) != rulesItem) {
        cursor_ = entryOfRulesItem(rulesItem);
    }
}

// A screen's entry opens it; any other is the rules' item, which Enter chooses.
std::unique_ptr<Mode> MainMenu::choose(TickInput* rules) const {
    const MenuScreen screen = menuEntry(cursor_).screen;
    if (screen == MenuScreen::None) {
        rules->menuEnter = true;
        return nullptr;
    }
    const auto made = screens_.find(screen);
    return made == screens_.end() ? nullptr : made->second();
}
