// Match flow: the menu, the play tick with its kickoff countdown, the result screens and a new match.
#include "match/Game.h"
#include "match/Pitch.h"

// Result screens only wait for Escape.
static constexpr int kWaitingStates = 8;
// Below this countdown the players are held on their kickoff spots and the ball on the centre.
static constexpr int kKickoffHold = 50;
// Where the ball waits while the players walk to their spots: beyond the near touchline.
static constexpr double kParkedBallY = 900.0;

struct MenuChoice {
    int keyboardPlayer;
    int joystickPlayer;
};

// Who steers whom for menu items 1 to 4.
static constexpr MenuChoice kMenuChoices[4] = {{15, -1}, {-1, 5}, {15, 5}, {-1, -1}};

TickEvents Game::update(const TickInput& input) {
    world.events = TickEvents();
    if (input.escape) {
        state = kQuitMenuItem;
    }
    if (state > kWaitingStates) {
        return world.events;
    }
    if (state != Playing) {
        menuTick(input);
    } else {
        playTick(input);
    }
    return world.events;
}

void startMatch(Game& game, int item) {
    game.state = item;
    game.update(enterAlone());
}

void Game::menuTick(const TickInput& input) {
    if (input.menuUp && keyboardPlayer == 1) {
        state -= 1;
    }
    if (input.menuDown && keyboardPlayer == 1) {
        state += 1;
    }
    keyboardPlayer = 1;
    if (input.menuUp || input.menuDown) {
        keyboardPlayer = 0;
    }
    if (state < kFirstMenuItem) {
        state = kFirstMenuItem;
    }
    if (state > kQuitMenuItem) {
        state = kQuitMenuItem;
    }
    if (!input.menuEnter) {
        return;
    }
    if (state == kQuitMenuItem) {
        state = Quit;
        return;
    }
    const MenuChoice& choice = kMenuChoices[state - kFirstMenuItem];
    keyboardPlayer = choice.keyboardPlayer;
    joystickPlayer = choice.joystickPlayer;
    state = Playing;
    resetMatch();
}

void Game::playTick(const TickInput& input) {
    if (world.kickoffCountdown > 0) {
        kickoffTick();
    } else {
        chooseFormations();
    }
    refreshControl();
    handleControls(input);
    updateBall();
    updatePlayers();
    redKeeper.update();
    blueKeeper.update();
    checkFullTime();
}

void Game::kickoffTick() {
    setKickoffFormation(kRedTeam);
    setKickoffFormation(kBlueTeam);
    world.kickoffCountdown -= 1;
    if (world.kickoffCountdown < kKickoffHold) {
        for (Player& p : players) {
            p.pos.copy(p.target);
            p.heading = 0.0f;
        }
        world.ballPos.x = 0.0;
        world.ballPos.y = 0.0;
    } else {
        world.ballPos.x = 0.0;
        world.ballPos.y = kParkedBallY;
    }
}

void Game::refreshControl() {
    for (int i = kFirstRed; i < kFirstRed + kSideSize; ++i) {
        players[i].aiControlled = i != keyboardPlayer;
        world.playerAction[i] = players[i].action;
    }
    for (int i = kFirstBlue; i < kFirstBlue + kSideSize; ++i) {
        players[i].aiControlled = i != joystickPlayer;
        world.playerAction[i] = players[i].action;
    }
}

void Game::checkFullTime() {
    if (world.matchClock < 0 && world.redScore > world.blueScore) {
        state = RedWins;
    }
    if (world.matchClock < 0 && world.redScore < world.blueScore) {
        state = BlueWins;
    }
}

void Game::resetMatch() {
    setKickoffFormation(kRedTeam);
    setKickoffFormation(kBlueTeam);
    for (Player& p : players) {
        p.pos.copy(p.target);
    }
    redKeeper.place(-kHalfLength, 0.0f);
    blueKeeper.place(kHalfLength, 0.0f);
    world.kickoffCountdown = kKickoffTicks;
    world.resetMatchState();
}
