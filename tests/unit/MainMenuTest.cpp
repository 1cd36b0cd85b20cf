// Main menu tests: keys, stick and buttons to the cursor and what the menu asks, with the rules' Game as its owner drives it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ScreenFixtures.h"
#include "input/GameKeys.h"
#include "match/Game.h"
#include "match/MatchState.h"
#include "modes/MainMenu.h"
#include "render/MenuEntries.h"

namespace {

// The entries of the screens, wherever the table puts them.
int entryOpening(MenuScreen screen) {
    for (int entry = kFirstEntry; entry <= kMenuEntries; ++entry) {
        if (menuEntry(entry).screen == screen) {
            return entry;
        }
    }
    return 0;
}
const int kCupEntry = entryOpening(MenuScreen::Cup);
const int kOnlineEntry = entryOpening(MenuScreen::Online);
const int kReplaysEntry = entryOpening(MenuScreen::Replays);
const int kOptionsEntry = entryOpening(MenuScreen::Options);

// The rules' screens by the numbers the event log gives them.
constexpr int kQuitting = -1;
constexpr int kInPlay = 0;

MenuScreens namedScreens() {
    return MenuScreens{
        {MenuScreen::Cup, [] { return std::make_unique<NamedMode>("cup"); }},
        {MenuScreen::Online, [] { return std::make_unique<NamedMode>("online"); }},
        {MenuScreen::Replays, [] { return std::make_unique<NamedMode>("replays"); }},
        {MenuScreen::Options, [] { return std::make_unique<NamedMode>("options"); }},
    };
}

// What a person does in one tick: a key or button goes down, is held on, or everything is let go.
struct Act {
    enum Kind { Press, Hold, Stick, Button, Idle } kind;
    int code;  // the key, the stick's direction key (KEY_UP or KEY_DOWN), or the button
};
const Act kIdle{Act::Idle, 0};
Act press(int key) { return {Act::Press, key}; }
Act hold(int key) { return {Act::Hold, key}; }
Act stick(int direction) { return {Act::Stick, direction}; }
Act button(int number) { return {Act::Button, number}; }

// The devices of ticks, one per group of acts: pressed keys are held too, and a key pressed twice counts twice.
Devices reading(const std::vector<Act>& acts) {
    Devices devices;
    for (const Act& act : acts) {
        switch (act.kind) {
        case Act::Press:
            ++devices.pressed[act.code];
            devices.held[act.code] = true;
            break;
        case Act::Hold:
            devices.held[act.code] = true;
            break;
        case Act::Stick:
            (act.code == KEY_UP ? devices.stickUp : devices.stickDown) = true;
            (act.code == KEY_UP ? devices.stickUpPressed : devices.stickDownPressed) = true;
            break;
        case Act::Button:
            devices.buttonPressed[act.code] = true;
            devices.buttonHeld[act.code] = true;
            break;
        case Act::Idle:
            break;
        }
    }
    return devices;
}

// Each press as a person taps it: one tick down, one tick up; after a tick with nothing down, as
// the menu's first tick reads no arrow.
// A key that went down and up again between two readings.
Devices tapped(int key) {
    Devices devices;
    devices.pressed[key] = 1;
    return devices;
}

std::vector<Devices> taps(const std::vector<Act>& acts) {
    std::vector<Devices> ticks{reading({kIdle})};
    for (const Act& act : acts) {
        ticks.push_back(reading({act}));
        ticks.push_back(reading({kIdle}));
    }
    return ticks;
}

std::vector<Devices> downs(int count) {
    std::vector<Devices> ticks{reading({kIdle})};
    for (int i = 0; i < count; ++i) {
        ticks.push_back(reading({press(KEY_DOWN)}));
        ticks.push_back(reading({kIdle}));
    }
    return ticks;
}

std::vector<Devices> operator+(std::vector<Devices> a, const std::vector<Devices>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rules' input that the game has always read from the same keys, held.
TickInput heldKeysAsRulesSee(const Devices& devices) {
    TickInput input;
    input.escape = devices.held[kQuitKey];
    input.menuUp = devices.held[KEY_UP];
    input.menuDown = devices.held[KEY_DOWN];
    input.menuEnter = devices.held[kChooseKey];
    return input;
}

// The menu's owner: on the rules' menu each tick the rules get what the menu asks of them, and a
// screen it opens is kept; elsewhere (a match, a result screen) the rules read the keys held.
struct Owner {
    Game game;
    MainMenu menu{namedScreens()};
    std::vector<std::string> opened;

    void tick(const Devices& devices) {
        if (game.screen == Screen::Quit) {
            return;  // the game has ended
        }
        if (game.screen != Screen::Menu) {
            game.update(heldKeysAsRulesSee(devices));
            return;
        }
        MenuTick asked = menu.step(devices, game.menuCursor);
        stepRulesMenu(&game, asked.rules);
        if (asked.open) {
            opened.push_back(asked.open->screen());
        }
    }
    void run(const std::vector<Devices>& ticks) {
        for (const Devices& devices : ticks) {
            tick(devices);
        }
    }
};

}  // namespace

TEST(MainMenuTest, DevicesMoveTheCursorAndChooseWhatTheEntryIsFor) {
    const Devices start = reading({kIdle});
    const struct {
        const char* what;
        std::vector<Devices> ticks;
        int cursor;
        int rulesState;
        std::vector<std::string> opened;
    } cases[] = {
        {"a press on the first tick moves", {reading({press(KEY_DOWN)})}, 2, 2, {}},
        {"two presses inside one tick move two rows", {reading({press(KEY_DOWN), press(KEY_DOWN)})}, 3, 3, {}},
        {"six Downs inside one tick and six Ups inside the next come back",
         {reading(std::vector<Act>(6, press(KEY_DOWN))), reading(std::vector<Act>(6, press(KEY_UP)))}, 1, 1, {}},
        {"a press and its release inside one tick moves: pressed, never held", {start, tapped(KEY_DOWN)}, 2, 2, {}},
        {"Down past the ways to play reaches the Cup", downs(4), kCupEntry, 5, {}},
        {"a held arrow moves once",
         {start, reading({press(KEY_DOWN)}), reading({hold(KEY_DOWN)}), reading({hold(KEY_DOWN)})}, 2, 2, {}},
        {"Down stops on Quit", downs(9), kQuitEntry, 5, {}},
        {"Up stops on the first entry", taps({press(KEY_UP), press(KEY_UP)}), 1, 1, {}},
        {"Up and Down together stay", downs(1) + std::vector<Devices>{reading({press(KEY_UP), press(KEY_DOWN)})}, 2, 2, {}},
        {"a second arrow while the first is held moves too",
         downs(3) + std::vector<Devices>{reading({press(KEY_DOWN)}), reading({hold(KEY_DOWN), press(KEY_UP)})},
         4, 4, {}},
        {"Down from the last way to play to Online and back in one tick leaves the rules on it",
         downs(3) + std::vector<Devices>{reading({press(KEY_DOWN), press(KEY_UP)})}, 4, 4, {}},
        {"the stick moves as the arrows do", taps({stick(KEY_DOWN), stick(KEY_DOWN), stick(KEY_UP)}), 2, 2, {}},
        {"Enter on the Cup opens it", downs(4) + taps({press(kChooseKey)}), kCupEntry, 5, {"cup"}},
        {"Enter on Online opens it", downs(kOnlineEntry - 1) + taps({press(kChooseKey)}), kOnlineEntry, 5, {"online"}},
        {"button 0 on Replays opens it", downs(kReplaysEntry - 1) + taps({button(0)}), kReplaysEntry, 5, {"replays"}},
        {"Enter on Options opens it, each press once",
         downs(kOptionsEntry - 1) + taps({press(kChooseKey), press(kChooseKey)}), kOptionsEntry, 5, {"options", "options"}},
        {"Enter held from before chooses nothing", downs(kOptionsEntry - 1) + std::vector<Devices>{reading({hold(kChooseKey)})},
         kOptionsEntry, 5, {}},
        {"Escape puts the cursor on Quit", taps({press(KEY_DOWN), press(kQuitKey)}), kQuitEntry, 5, {}},
        {"button 1 does what Escape does", downs(kOptionsEntry - 1) + taps({button(1)}), kQuitEntry, 5, {}},
        {"Up from Quit reaches Options, the rules stay on their Quit",
         taps({press(kQuitKey), press(KEY_UP)}), kOptionsEntry, 5, {}},
        {"Up from Online reaches the last way to play", downs(kOnlineEntry - 1) + taps({press(KEY_UP), press(KEY_UP)}), 4, 4, {}},
        {"Enter on Quit quits", downs(kQuitEntry - 1) + taps({press(kChooseKey)}), kQuitEntry, kQuitting, {}},
        {"button 0 on a way to play starts it", downs(2) + taps({button(0)}), 3, kInPlay, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        owner.run(c.ticks);
        EXPECT_EQ(owner.menu.cursor(), c.cursor);
        EXPECT_EQ(screenNumber(owner.game), c.rulesState);
        EXPECT_EQ(owner.opened, c.opened);
    }
}

// The designed items through the menu: the same match, tick for tick, as the same keys held straight into the rules.
TEST(MainMenuTest, TheWaysToPlayAndQuitAreTheRulesOwn) {
    const struct {
        const char* what;
        std::vector<Devices> ticks;
    } cases[] = {
        {"red on the keyboard", taps({press(kChooseKey)})},
        {"blue on the joystick, after a held Down", std::vector<Devices>{reading({kIdle}), reading({press(KEY_DOWN)}),
                                                                         reading({hold(KEY_DOWN)}), reading({kIdle}),
                                                                         reading({press(kChooseKey)})}},
        {"two players", downs(2) + taps({press(kChooseKey)})},
        {"computer against computer, back up from below", downs(3) + taps({press(KEY_UP), press(KEY_DOWN), press(kChooseKey)})},
        {"Escape then Enter quits", downs(1) + taps({press(kQuitKey), press(kChooseKey)})},
        {"Escape with Enter quits at once", downs(2) + std::vector<Devices>{reading({press(kQuitKey), press(kChooseKey)})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner throughMenu;
        Game direct;
        for (const Devices& devices : c.ticks + taps({kIdle, kIdle, kIdle})) {
            if (direct.screen == Screen::Quit) {
                break;
            }
            throughMenu.tick(devices);
            direct.update(heldKeysAsRulesSee(devices));
            ASSERT_EQ(screenNumber(throughMenu.game), screenNumber(direct));
            if (direct.screen == Screen::Menu) {
                EXPECT_EQ(throughMenu.menu.cursor(), entryOfRulesItem(direct.menuCursor));
            } else {
                // The whole record once the menu is left (on the menu the rules' latch may rest
                // released where the menu's holds: the menu sends an arrow only to move).
                ASSERT_EQ(stateChecksum(throughMenu.game), stateChecksum(direct));
            }
        }
        EXPECT_TRUE(throughMenu.opened.empty());
    }
}

TEST(MainMenuTest, BackFromAMatchTheCursorIsOnQuitAndAnArrowHeldThroughEscapeMovesNothing) {
    Owner owner;
    owner.run(downs(3) + taps({press(kChooseKey)}));
    ASSERT_EQ(owner.game.screen, Screen::Playing);
    TickInput escapeWithUp;
    escapeWithUp.escape = true;
    escapeWithUp.menuUp = true;
    owner.game.update(escapeWithUp);  // the match's own tick, read by its owner
    ASSERT_EQ(screenNumber(owner.game), kQuitMenuItem);
    owner.tick(reading({hold(KEY_UP)}));
    EXPECT_EQ(owner.menu.cursor(), kQuitEntry);
    EXPECT_EQ(screenNumber(owner.game), kQuitMenuItem);
    owner.run(taps(std::vector<Act>(kQuitEntry - 4, press(KEY_UP))));
    EXPECT_EQ(owner.menu.cursor(), 4);
    EXPECT_EQ(screenNumber(owner.game), 4);
}
