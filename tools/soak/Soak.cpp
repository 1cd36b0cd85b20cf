// Soak: runs the game's own update and draw tick after tick, as the main loop does, and keeps the figures.
#include "Soak.h"

#include "Rules.h"
#include "assets/Assets.h"
#include "input/ReadInput.h"
#include "match/Pitch.h"

static constexpr int kWindowWidth = 800;
static constexpr int kWindowHeight = 600;
static constexpr int kGuardMargin = 16;
static constexpr int kMenuItems = 5;

// The menu item a match was started from, told by who steers whom.
static int matchItem(const Game& game) {
    // An index of -1 means nobody steers with that device, so the two signs tell the four items
    // apart; with both at -1 the result is 4.
    const bool keyboard = game.keyboardPlayer >= 0;
    const bool joystick = game.joystickPlayer >= 0;
    if (keyboard && joystick) {
        return 3;
    }
    if (keyboard) {
        return 1;
    }
    return joystick ? 2 : 4;
}

static bool isResult(Screen screen) {
    return screen == Screen::RedWins || screen == Screen::BlueWins;
}

long long Figures::matchesStarted() const {
    long long started = 0;
    for (const long long count : matchesByItem) {
        started += count;
    }
    return started;
}

long long Figures::matchesEnded() const {
    // countMatch adds each match that leaves play to exactly one of these four counts, so the sum
    // can end the loop in run.
    return redWins + blueWins + leftWithEscape + leftLevelAfterLimit;
}

Soak::Soak(const SoakOptions& options)
    : options(options), fuzzer(options.seed), canvas(kWindowWidth, kWindowHeight, kGuardMargin) {
    canvas.lendTo(&view);
}

Soak::~Soak() {
    if (game != nullptr) {
        dropGame();
    }
    // canvas is declared after view and so is destroyed first; it is taken back here, while both
    // still exist.
    canvas.takeBackFrom(&view);
}

void Soak::buildGame() {
    // Overwrites the pointer without freeing anything, so game must be null here, as it is at
    // start-up and after dropGame.
    game = new Game();
    tally.gamesBuilt += 1;
}

void Soak::dropGame() {
    delete game;
    game = nullptr;
}

// The menu is walked to items 1 to 4 in turn, and to Quit after every fourth match; Escape
// and Enter held together in play quit too, and leave the goal as it is.
void Soak::chooseNextGoal() {
    goalsChosen += 1;
    // The first call makes goalsChosen 1 and gives the second item; the fifth gives remainder 0
    // and so the first item again.
    goal = static_cast<int>(goalsChosen % kMenuItems) + kFirstMenuItem;
}

// The sounds the tick started, counted by kind; the kicks among them are checked against the rules.
int Soak::countSounds(const TickEvents& events) {
    for (int id = 0; id < kSoundCount; ++id) {
        tally.sounds[id] += events.soundStarts[id];
    }
    // ownerRule demands that the owner's spot matches the ball only when this is zero, since a
    // kick moves the ball off it.
    return events.soundStarts[SoundKick];
}

void Soak::countMatch(Screen before) {
    const bool wasPlaying = before == Screen::Playing;
    const bool playing = game->screen == Screen::Playing;
    if (!wasPlaying && playing) {
        tally.matchesByItem[matchItem(*game) - kFirstMenuItem] += 1;
        // Replaces the clock the match started with, after that tick's rules were checked; the
        // next update is the first to run on it.
        game->world.matchClock = options.clock;
        chooseNextGoal();
    }
    if (!wasPlaying || playing) {
        return;
    }
    // Results are tested before leaving, so a match decided in the very tick the soak gives up on
    // it still counts as a win.
    if (isResult(game->screen)) {
        tally.redWins += game->screen == Screen::RedWins ? 1 : 0;
        tally.blueWins += game->screen == Screen::BlueWins ? 1 : 0;
        tally.goldenGoals += game->world.matchClock < -1 ? 1 : 0;
    } else if (leaving) {
        tally.leftLevelAfterLimit += 1;
    } else {
        tally.leftWithEscape += 1;
    }
}

// Goals, and how long the ball lies at rest off the pitch, where nobody can reach it.
void Soak::countBall(Screen before, int redBefore, int blueBefore) {
    const World* world = &game->world;
    if (before != Screen::Playing) {
        return;
    }
    // Going from 2-1 to 3-1 adds 1. The return above keeps score changes on ticks that began
    // outside play out of the sum.
    tally.goals += world->redScore - redBefore + world->blueScore - blueBefore;
    const Vector& ball = world->ballPos;
    const bool offPitch = ball.x < -kHalfLength || ball.x > kHalfLength || ball.y < -kHalfWidth || ball.y > kHalfWidth;
    const bool atRest = world->ballVelX == 0.0f && world->ballVelY == 0.0f;
    if (world->kickoffCountdown == 0 && offPitch && atRest) {
        strandedRun += 1;
        tally.strandedTicks += 1;
        tally.longestStranded = std::max(tally.longestStranded, strandedRun);
    } else {
        strandedRun = 0;
    }
}

std::string Soak::tick() {
    const Screen before = game->screen;
    // Must be set before drive, which holds Escape when it is true. With a limit of 6000, a clock
    // of -6000 plays on and -6001 leaves.
    leaving = before == Screen::Playing && game->world.matchClock < -options.goldenGoalLimit;
    fuzzer.drive(*game, goal, leaving);
    // Read after drive has set this tick's keys and before the update can change the screen.
    const bool playTick = before == Screen::Playing && !key[KEY_ESC];
    const int redBefore = game->world.redScore;
    const int blueBefore = game->world.blueScore;
    // The input uses the camera left by the previous tick, because follow moves it only after this
    // update.
    const TickEvents events =
        game->update(
        tickInputFrom(readDevices(FrameView(), Devices(), {fuzzer.heldPad()}), defaultKeyBindings(), viewState.camera));
    viewState.follow(*game);
    view.draw(*game, viewState);
    tally.ticks += 1;
    tally.framesDrawn += 1;
    tally.playTicks += playTick ? 1 : 0;
    tally.resultTicks += isResult(before) ? 1 : 0;
    // A tick that begins in play with Escape held lands here too, so the play, result and menu
    // ticks add up to ticks.
    tally.menuTicks += !playTick && !isResult(before) ? 1 : 0;
    if (!canvas.intact()) {
        return "drawing: the frame wrote outside the back buffer";
    }
    TickFacts facts;
    facts.playTick = playTick;
    facts.kicks = countSounds(events);
    const std::string broken = brokenRule(*game, viewState.drawList, facts);
    if (!broken.empty()) {
        return broken;
    }
    // Both counts read the finished tick's game, so they come before the Quit branch replaces it.
    countMatch(before);
    countBall(before, redBefore, blueBefore);
    if (game->screen == Screen::Quit) {
        tally.quits += 1;
        dropGame();
        buildGame();
        // Without a new goal the next game's menu would be walked straight to Quit again.
        if (goal == kQuitMenuItem) {
            chooseNextGoal();
        }
    }
    return "";
}

std::string Soak::run() {
    loadPictures(&view, options.dataRoot);
    loadSounds(&sounds, options.dataRoot);
    buildGame();
    const std::vector<std::string> missing = missingAssets(view, sounds, options.dataRoot);
    if (!missing.empty()) {
        return "start-up: could not load " + missing.front();
    }
    while (tally.matchesEnded() < options.matches) {
        const std::string broken = tick();
        if (!broken.empty()) {
            return "tick " + std::to_string(tally.ticks) + ": " + broken;
        }
    }
    return "";
}
