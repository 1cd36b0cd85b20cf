// Match flow: the menu, the play tick with its kickoff countdown, the result screens and a new match.
#include "match/Game.h"
#include "match/Pitch.h"

// The numbers the screens other than the menu have in the event log, the trace and version 1.0's state.
static constexpr int kQuitNumber = -1;
static constexpr int kPlayingNumber = 0;
static constexpr int kRedWinsNumber = 10;
static constexpr int kBlueWinsNumber = 11;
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
        leaveToMenu();
    }
    // Result screens only wait for Escape.
    if (screen == Screen::RedWins || screen == Screen::BlueWins) {
        return world.events;
    }
    if (screen != Screen::Playing) {
        menuTick(input);
    } else {
        playTick(input);
    }
    return world.events;
}

void Game::leaveToMenu() {
    screen = Screen::Menu;
    menuCursor = kQuitMenuItem;
}

void startMatch(Game& game, int item) {
    game.screen = Screen::Menu;
    game.menuCursor = item;
    game.update(enterAlone());
}

void Game::menuTick(const TickInput& input) {
    const bool arrowsWereUp = menuArrows == MenuArrows::Released;
    if (screen == Screen::Quit) {
        // Quitting leaves the cursor above the first item, where a step either way keeps it.
        menuCursor = kFirstMenuItem;
    } else {
        if (input.menuUp && arrowsWereUp) {
            menuCursor -= 1;
        }
        if (input.menuDown && arrowsWereUp) {
            menuCursor += 1;
        }
    }
    screen = Screen::Menu;
    menuArrows = input.menuUp || input.menuDown ? MenuArrows::Held : MenuArrows::Released;
    if (menuCursor < kFirstMenuItem) {
        menuCursor = kFirstMenuItem;
    }
    if (menuCursor > kQuitMenuItem) {
        menuCursor = kQuitMenuItem;
    }
    if (!input.menuEnter) {
        return;
    }
    if (menuCursor == kQuitMenuItem) {
        screen = Screen::Quit;
        return;
    }
    const MenuChoice& choice = kMenuChoices[menuCursor - kFirstMenuItem];
    keyboardPlayer = choice.keyboardPlayer;
    joystickPlayer = choice.joystickPlayer;
    menuArrows = MenuArrows::Unread;
    screen = Screen::Playing;
    resetMatch();
}

int screenNumber(const Game& game) {
    switch (game.screen) {
    case Screen::Menu:
        return game.menuCursor;
    case Screen::Playing:
        return kPlayingNumber;
    case Screen::RedWins:
        return kRedWinsNumber;
    case Screen::BlueWins:
        return kBlueWinsNumber;
    default:
        return kQuitNumber;
    }
}

int shownKeyboardPlayer(const Game& game) {
    const bool onMenu = game.screen == Screen::Menu || game.screen == Screen::Quit;
    if (!onMenu || game.menuArrows == MenuArrows::Unread) {
        return game.keyboardPlayer;
    }
    return game.menuArrows == MenuArrows::Released ? 1 : 0;
}

// Version 1.0's screen numbers, and its keyboard player that was the arrows' latch (1 up, 0 held) on the menu.
bool setFromNumbers(int number, int keyboardPlayer, Game* game) {
    const bool inMatch = number == kPlayingNumber || number == kRedWinsNumber || number == kBlueWinsNumber;
    const bool onMenu = number == kQuitNumber || (number >= kFirstMenuItem && number <= kQuitMenuItem);
    if (!inMatch && !onMenu) {
        return false;
    }
    game->menuArrows = MenuArrows::Unread;
    game->keyboardPlayer = keyboardPlayer;
    if (inMatch) {
        game->screen = number == kPlayingNumber ? Screen::Playing
                                                : number == kRedWinsNumber ? Screen::RedWins : Screen::BlueWins;
        return true;
    }
    game->screen = number == kQuitNumber ? Screen::Quit : Screen::Menu;
    game->menuCursor = number == kQuitNumber ? kFirstMenuItem : number;
    if (keyboardPlayer == 0 || keyboardPlayer == 1) {
        game->menuArrows = keyboardPlayer == 1 ? MenuArrows::Released : MenuArrows::Held;
        game->keyboardPlayer = -1;
    }
    return true;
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
    world.redPlays = keyboardPlayer >= 0 ? Level::Normal : world.settings.redLevel;
    world.bluePlays = joystickPlayer >= 0 ? Level::Normal : world.settings.blueLevel;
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
        screen = Screen::RedWins;
    }
    if (world.matchClock < 0 && world.redScore < world.blueScore) {
        screen = Screen::BlueWins;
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
