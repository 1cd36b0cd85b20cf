// Game: the top-level record that owns the camera, the world, the players, the keepers and every picture.
#ifndef KICKABOUT_MATCH_GAME_H
#define KICKABOUT_MATCH_GAME_H

#include <allegro.h>

#include <string>
#include <vector>

#include "match/Keeper.h"
#include "match/Player.h"
#include "match/TickInput.h"
#include "match/Vector.h"
#include "match/World.h"
#include "render/Camera.h"
#include "render/PictureLayout.h"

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
    Camera* camera;
    PALETTE palette;
    BITMAP* pitchImage = nullptr;
    Vector* mouseScreen;
    BITMAP* redSprites[kFrameCount] = {};
    BITMAP* blueSprites[kFrameCount] = {};
    BITMAP* redFlagImage = nullptr;
    BITMAP* blueFlagImage = nullptr;
    BITMAP* ballImage = nullptr;
    BITMAP* shadowImages[kShadowCount] = {};
    int state = kFirstMenuItem;
    BITMAP* menuImage = nullptr;
    BITMAP* cursorImage = nullptr;
    BITMAP* redWinImage = nullptr;
    BITMAP* blueWinImage = nullptr;
    Vector* prevBallPos;
    Vector* bounceVel;
    int keyboardPlayer = -1;
    int joystickPlayer = -1;
    Player* players[kPlayerCount];
    Keeper* redKeeper;
    Keeper* blueKeeper;
    World* world;
    int drawOrder[kDrawSlots];
    float drawDepth[kDrawSlots];

    // The game itself never destroys its Game; tests and tools build and drop many.
    explicit Game(GameAssets assets = GameAssets::Load);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Match flow and menu: one tick fed by its input; returns what the tick started.
    TickEvents update(const TickInput& input);
    void resetMatch();

    // Formations.
    void setKickoffFormation(int team);
    void setAttackFormation(int team);
    void setMidfieldFormation(int team);
    void setDefenceFormation(int team);
    void chooseFormations();

    // Assets.
    void loadAssets();
    std::vector<std::string> missingAssets() const;

    // Simulation.
    void updateBall();
    void updatePlayers();
    void handleControls(const TickInput& input);

    // Presentation.
    void insertDrawOrder(int code, float key, int count);
    void draw();
    void drawEntity(int code);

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
