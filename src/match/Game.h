// Game: the top-level record of a match: the camera, the world, the players, the keepers and the draw list.
#ifndef KICKABOUT_MATCH_GAME_H
#define KICKABOUT_MATCH_GAME_H

#include "match/Camera.h"
#include "match/Keeper.h"
#include "match/Player.h"
#include "match/TickInput.h"
#include "match/Vector.h"
#include "match/World.h"

enum GameState { Quit = -1, Playing = 0, RedWins = 10, BlueWins = 11 };

constexpr int kFirstMenuItem = 1;
constexpr int kQuitMenuItem = 5;
constexpr int kDrawSlots = 25;
constexpr int kDrawEntries = 23;

// Draw-list codes of the entities that are not outfield players.
constexpr int kBallCode = -1;
constexpr int kBlueKeeperCode = -2;
constexpr int kRedKeeperCode = -3;

class Game {
public:
    Camera camera;
    Vector mouseScreen;
    int state = kFirstMenuItem;
    Vector prevBallPos;
    Vector bounceVel;
    int keyboardPlayer = -1;
    int joystickPlayer = -1;
    Player players[kPlayerCount];
    Keeper redKeeper;
    Keeper blueKeeper;
    World world;
    int drawOrder[kDrawSlots];
    float drawDepth[kDrawSlots];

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

    // The draw list: entity codes in ascending order of their depth, rebuilt every play tick.
    void insertDrawOrder(int code, float key, int count);

private:
    void menuTick(const TickInput& input);
    void playTick(const TickInput& input);
    void kickoffTick();
    void refreshControl();
    void rebuildDrawList();
    void checkFullTime();
};

// Chooses menu item `item` with one tick in which Enter alone is held, as a person would.
void startMatch(Game& game, int item);

#endif
