// kickabout-snapshot: plays a headless match from a menu item and saves the frame the game draws after it,
// as designed or, with --today, as the play mode shows it today (banner, instant replay, result's story).
#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/Assets.h"
#include "app/Headless.h"
#include "common/WholeNumber.h"
#include "match/Game.h"
#include "modes/PlayMode.h"
#include "render/View.h"

// Runs one match without a player at the controls and writes a single picture of it. The arguments
// are checked first, then the library is started, the assets are loaded and the match is begun
// from the chosen item. The game is updated tick by tick until the count is used up or a side has
// won, and only then is the view drawn and its back buffer saved. Bad arguments end with status 2,
// failures while running with status 1.
static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;
static constexpr int kFirstItem = 1;
static constexpr int kLastItem = 4;

// The one game of the run, alive until the process ends.
static Game* game = nullptr;

static int usage(const char* problem) {
    std::fprintf(stderr,
                 "kickabout-snapshot: %s\nusage: kickabout-snapshot [--today] ITEM TICKS OUT.bmp\n"
                 "  --today  the play mode's frame in today's presentation; TICKS then counts its ticks,\n"
                 "           instant replays included\n"
                 "  ITEM     menu item 1 to 4 that starts the match\n"
                 "  TICKS    play ticks to run, 0 or more; play stops early at a result screen\n"
                 "  OUT      the frame drawn after the last tick, as a 24-bit BMP\n",
                 problem);
    return kUsageError;
}

// Reads the global game, so it may be called only once that has been created.
static bool onResultScreen() {
    return game->screen == Screen::RedWins || game->screen == Screen::BlueWins;
}

// The play mode's own ticks with nothing pressed, from its menu through the before-match screen to the
// item's match and on; its frame.
static void drawToday(const View& view, int item, int ticks, BITMAP* frame) {
    Settings settings;
    AppContext app{settings, view, [](double, bool, std::string*) { return false; }};
    PlayMode play(app, "");
    Devices down;
    down.pressed[KEY_DOWN] = 1;
    while (play.game().menuCursor != item) {
        play.step(down);
        play.step(Devices());
    }
    Devices enter;
    enter.pressed[KEY_ENTER] = 1;
    play.step(enter);
    // Today's way to play opens the before-match screen, whose Enter kicks off with the settings; the
    // play mode starts the match at its next tick.
    Next opened = play.next();
    if (opened.kind == Next::Kind::Open) {
        opened.mode->step(enter);
        play.step(Devices());
    }
    for (int played = 0; played < ticks && play.game().screen == Screen::Playing; ++played) {
        play.step(Devices());
    }
    *game = play.game();
    play.draw(frame);
}

int main(int argc, char** argv) {
    const bool today = argc > 1 && std::string(argv[1]) == "--today";
    if (today) {
        --argc;
        ++argv;
    }
    if (argc != 4) {
        return usage("expected ITEM TICKS OUT.bmp");
    }
    int item = 0;
    int ticks = 0;
    if (!parseWholeNumber(argv[1], kFirstItem, &item, kLastItem)) {
        return usage("ITEM must be a menu item from 1 to 4");
    }
    if (!parseWholeNumber(argv[2], 0, &ticks)) {
        return usage("TICKS must be a whole number, 0 or more");
    }
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout-snapshot: the library did not start\n");
        return kRunError;
    }
    game = new Game();
    View view;
    Sounds sounds;
    // data/ in the working directory.
    loadSounds(&sounds, "");
    loadPictures(&view, "");
    const std::vector<std::string> missing = missingAssets(view, sounds, "");
    for (const std::string& name : missing) {
        std::fprintf(stderr, "kickabout-snapshot: could not load %s\n", name.c_str());
    }
    if (!missing.empty()) {
        return kRunError;
    }
    if (today) {
        drawToday(view, item, ticks, view.backBuffer);
    } else {
        startMatch(*game, item);
        for (int played = 0; played < ticks && !onResultScreen(); ++played) {
            game->update(TickInput());
        }
        ViewState viewState;
        viewState.follow(*game);
        view.draw(*game, viewState);
    }
    if (save_bitmap(argv[3], view.backBuffer, view.palette) != 0) {
        std::fprintf(stderr, "kickabout-snapshot: cannot write %s\n", argv[3]);
        return kRunError;
    }
    std::printf("state %d, clock %d, red %d, blue %d\n", screenNumber(*game), game->world.matchClock,
                game->world.redScore, game->world.blueScore);
    return 0;
}
