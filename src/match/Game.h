// Game: the top-level record of a match: the menu, the world, the players and the keepers.
#ifndef KICKABOUT_MATCH_GAME_H
#define KICKABOUT_MATCH_GAME_H

#include "match/Keeper.h"
#include "match/Player.h"
#include "match/TickInput.h"
#include "match/Vector.h"
#include "match/World.h"

// What the game shows: the menu, the match, one side's result screen, or nothing as it quits.
enum class Screen { Menu, Playing, RedWins, BlueWins, Quit };

// The menu's items: 1 to 4 start a match, 5 quits.
constexpr int kFirstMenuItem = 1;
constexpr int kQuitMenuItem = 5;

// The menu's arrow keys as the last menu tick found them. An arrow moves the cursor only if both were
// up at the menu tick before, so a held arrow moves it once; arrows held as the menu opens move nothing.
enum class MenuArrows { Unread, Held, Released };

class Game {
public:
    Screen screen = Screen::Menu;
    int menuCursor = kFirstMenuItem;  // the highlighted menu item
    MenuArrows menuArrows = MenuArrows::Unread;
    // The ball where the last play tick's controls left it: that tick's contacts measure from it,
    // and the camera follows it.
    Vector prevBallPos;
    int keyboardPlayer = -1;
    int joystickPlayer = -1;
    Player players[kPlayerCount];
    Keeper redKeeper;
    Keeper blueKeeper;
    World world;

    // A copy is a saved state: every field copied, its players and keepers linked to its own world.
    Game();
    Game(const Game& other) : Game() { *this = other; }
    Game& operator=(const Game&) = default;

    // Match flow and menu: one tick fed by its input; returns what the tick started.
    TickEvents update(const TickInput& input);
    void resetMatch();
    // What Escape does: back to the menu with Quit highlighted.
    void leaveToMenu();

    // Formations.
    void setKickoffFormation(int team);
    void setAttackFormation(int team);
    void setMidfieldFormation(int team);
    void setDefenceFormation(int team);
    void chooseFormations();

    // Simulation.
    void updateBall();
    void updatePlayers();
    void handleControls(const TickInput& input);

private:
    void menuTick(const TickInput& input);
    void playTick(const TickInput& input);
    void kickoffTick();
    void refreshControl();
    void checkFullTime();
};

// Chooses menu item `item` with one tick in which Enter alone is held, as a person would.
void startMatch(Game& game, int item);

// The screen as one number, as the event log and the trace write it and version 1.0 kept it: the
// highlighted menu item 1 to 5 on the menu, 0 in play, 10 and 11 for red's and blue's result
// screens, -1 on quitting.
int screenNumber(const Game& game);
// The keyboard's player as the trace prints it, the frame flags it and version 1.0 kept it: on the
// menu and quitting from it, once the arrows have been read, 1 if they were up and 0 if one was held.
int shownKeyboardPlayer(const Game& game);
// The inverse of the two: sets the screen, the cursor, the arrows and the keyboard's player from the numbers.
// False, and nothing set, for a number no screen has.
bool setFromNumbers(int screenNumber, int keyboardPlayer, Game* game);

#endif
