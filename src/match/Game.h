// Game: the top-level record of a match: the menu, the world, the players and the keepers.
#ifndef KICKABOUT_MATCH_GAME_H
#define KICKABOUT_MATCH_GAME_H

#include "match/Keeper.h"
#include "match/Player.h"
#include "match/TickInput.h"
#include "match/Vector.h"
#include "match/World.h"

enum GameState { Quit = -1, Playing = 0, RedWins = 10, BlueWins = 11 };

constexpr int kFirstMenuItem = 1;
constexpr int kQuitMenuItem = 5;
class Game {
public:
    int state = kFirstMenuItem;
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

#endif
