// MainMenu: the cursor over the menu's nine entries, read from the devices, and what each tick asks of the menu's owner.
#ifndef KICKABOUT_MODES_MAINMENU_H
#define KICKABOUT_MODES_MAINMENU_H

#include <functional>
#include <map>
#include <memory>

#include "app/Mode.h"
#include "input/Devices.h"
#include "match/TickInput.h"
#include "modes/RulesMenu.h"
#include "render/MenuEntries.h"

// The screens the menu opens over itself (render/MenuEntries.h says which entry opens which), made when chosen.
using MenuScreens = std::map<MenuScreen, std::function<std::unique_ptr<Mode>()>>;

// One tick's answer: the owner hands `rules` to the rules' menu (modes/RulesMenu.h), then opens
// `open` over the menu when there is one. The rules start a match or quit on their own, from `rules`.
struct MenuTick {
    RulesMenuTick rules;
    std::unique_ptr<Mode> open;
};

// Up and Down (or the stick) move the cursor a row each press; the screens' choose keys choose and
// their back keys put the cursor on Quit (see modes/ScreenKeys.h). The rules' menu is kept on the
// item the cursor's entry stands for, so that choosing a way to play or Quit is the rules' own choice.
class MainMenu {
public:
    explicit MainMenu(MenuScreens screens) : screens_(std::move(screens)) {}

    // One tick on the menu. `rulesItem` is the rules' highlighted item (1 to 5) before the tick: the
    // rules move it themselves when a match or a result screen is left, and the cursor follows.
    MenuTick step(const Devices& devices, int rulesItem);
    // The highlighted entry, 1 to kMenuEntries (see render/MenuEntries.h).
    int cursor() const { return cursor_; }

private:
    void follow(int rulesItem);
    std::unique_ptr<Mode> choose(TickInput* rules) const;

    MenuScreens screens_;
    int cursor_ = 1;
};

#endif
