// MainMenu: the cursor moved by each press, and the rules' input for the entry it stands on.
#include "modes/MainMenu.h"

#include <algorithm>

#include "render/MenuEntries.h"
#include "camera/Camera.h"
#include "render/PictureLayout.h"
#include "modes/ScreenKeys.h"

// The pointer's bands of the entries: from a little above an entry's label, a row step high, across the
// menu's picture.
static constexpr int kEntryBandTop = 30;
static constexpr int kMenuPanelLeft = kFrameWidth / 2 - kMenuPictureWidth / 2;
static constexpr int kMenuPanelRight = kMenuPanelLeft + kMenuPictureWidth - 1;

MenuTick MainMenu::step(const Devices& devices, int rulesItem) {
    follow(rulesItem);
    MenuTick tick;
    const MenuKeys keys = menuKeys(devices);
    if (keys.back) {
        tick.rules.input.escape = true;
        cursor_ = kQuitEntry;
    }
    cursor_ = std::clamp(cursor_ + keys.rows(), kFirstEntry, kMenuEntries);
    // Each entry's band runs from above its label to below its hint, across the menu's panel.
    const PointerRows pointer = pointerRows(devices, kMenuRowOffset + kFirstEntry * kMenuRowStep + kEntryBandTop,
                                            kMenuRowStep, kMenuEntries, kMenuPanelLeft, kMenuPanelRight);
    if (pointer.hovered >= 0) {
        cursor_ = kFirstEntry + pointer.hovered;
    }
    tick.rules.item = rulesItemOf(cursor_);
    if (keys.choose || pointer.clicked >= 0) {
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
