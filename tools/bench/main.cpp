// kickabout-bench: times the game's update and draw on a headless computer-against-computer match.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Options.h"
#include "ReplayBench.h"
#include "InstantReplayBench.h"
#include "PadsBench.h"
#include "ReplayListBench.h"
#include "Samples.h"
#include "assets/Assets.h"
#include "app/Headless.h"
#include "match/Game.h"
#include "match/MatchState.h"
#include "render/SpriteBlits.h"
#include "render/View.h"

// Picks a benchmark from the command line, runs it and prints its figures. Without a mode switch,
// main loads the pictures, calls runRepetition once as a warm-up and then once per repetition, and
// report prints the median of each figure over the counted runs. Timed draws share the static view
// and viewState, so main must set view before the first timedDraw. Within a repetition, each
// measurement that updates the match starts from a new game.
static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;
static constexpr int kComputerMatchItem = 4;
// One tick's length in microseconds, the unit of the samples, so report can set update plus draw
// against it.
static constexpr double kTickBudgetMicroseconds = kTickMilliseconds * 1e3;
static constexpr double kPercent = 100.0;
static constexpr double kMicrosecondsPerSecond = 1e6;
static constexpr double kMillisecondsPerSecond = 1e3;
static constexpr double kTailPercentile = 99.0;
// Draws of each still screen, and copies of the buffer for the floor, per repetition.
static constexpr int kScreenDraws = 200;
static constexpr int kFloorCopies = 2000;

// One repetition's figures, each in microseconds unless named otherwise.
struct Repetition {
    double matchSeconds;
    double updateMedian;
    // The 99th percentile within one repetition; report then takes the median of these over the
    // runs, not a percentile of all ticks pooled.
    double updateTail;
    double drawMedian;
    double drawTail;
    double menu;
    double redWins;
    double blueWins;
    double floor;
    double snapshot;
};

// A new game in a computer-against-computer match: every repetition plays the same match as the
// game and the match trace do.
static Game* newMatch() {
    // The caller owns the game and must delete it.
    Game* const game = new Game();
    startMatch(*game, kComputerMatchItem);
    return game;
}

// The clock is read only before and after the whole loop, so no per-tick clock reads or sample
// storage weigh on the total, as they would if the samples of updateTimes were summed.
static double wholeMatchSeconds(int ticks) {
    Game* const game = newMatch();
    const BenchClock::time_point start = BenchClock::now();
    for (int t = 0; t < ticks; ++t) {
        game->update(TickInput());
    }
    const double seconds = microsecondsSince(start) / kMicrosecondsPerSecond;
    delete game;
    return seconds;
}

static Samples updateTimes(int ticks) {
    Game* const game = newMatch();
    Samples samples;
    for (int t = 0; t < ticks; ++t) {
        const BenchClock::time_point start = BenchClock::now();
        game->update(TickInput());
        samples.add(microsecondsSince(start));
    }
    delete game;
    return samples;
}

// Saving the state and restoring it, at ticks spread through the match.
static double snapshotTime(Game* game, int ticks) {
    Samples samples;
    MatchState state;
    for (int t = 1; t <= ticks; ++t) {
        game->update(TickInput());
        // The clock starts after the update, so only the two copies are timed. The state restored
        // is the one just saved, and the match plays on from it.
        const BenchClock::time_point start = BenchClock::now();
        state = *game;
        *game = state;
        samples.add(microsecondsSince(start));
    }
    return samples.median();
}

// The pictures every timed frame is drawn with, loaded once, and the view's own camera and draw list.
static View* view = nullptr;
static ViewState viewState;

// A frame as the game draws it after a tick: the view's state follows the match, then the drawing.
static double timedDraw(Game* game) {
    // Started before follow, so the figure includes bringing the view's state up to date as well
    // as the drawing.
    const BenchClock::time_point start = BenchClock::now();
    viewState.follow(*game);
    view->draw(*game, viewState);
    return microsecondsSince(start);
}

// The match again with `frames` play frames drawn at even steps through it.
static Samples playDrawTimes(Game* game, int ticks, int frames) {
    // Whole division: 10000 ticks and 3000 frames give a stride of 3. Needs frames between 1 and
    // ticks, which parseOptions ensures.
    const int stride = ticks / frames;
    Samples samples;
    for (int t = 1; t <= ticks; ++t) {
        game->update(TickInput());
        // The size test caps the draws: with that stride of 3, 3333 ticks qualify, but drawing
        // ends with the 3000th frame at tick 9000.
        if (t % stride == 0 && static_cast<int>(samples.values.size()) < frames) {
            samples.add(timedDraw(game));
        }
    }
    return samples;
}

// The menu with each of its items highlighted in turn.
static double menuDrawTime(Game* game) {
    Samples samples;
    for (int n = 0; n < kScreenDraws; ++n) {
        game->screen = Screen::Menu;
        // The remainder runs from 0 to kQuitMenuItem - 1, so the highlight moves one item per draw
        // and then starts over. It is set before timedDraw starts its clock.
        game->menuCursor = kFirstMenuItem + n % kQuitMenuItem;
        samples.add(timedDraw(game));
    }
    return samples.median();
}

// No update runs between the draws, so the match stands still. The game is left on the given
// screen.
static double screenDrawTime(Game* game, Screen screen) {
    game->screen = screen;
    Samples samples;
    for (int n = 0; n < kScreenDraws; ++n) {
        samples.add(timedDraw(game));
    }
    return samples.median();
}

// What no frame can avoid: clearing an 800x600 buffer and copying it once.
static double floorTime() {
    // Both bitmaps are made before the loop, so their allocation is not timed, and both lie in
    // memory, so the blit involves no display.
    BITMAP* const buffer = create_bitmap(kFrameWidth, kFrameHeight);
    BITMAP* const window = create_bitmap(kFrameWidth, kFrameHeight);
    Samples samples;
    for (int n = 0; n < kFloorCopies; ++n) {
        const BenchClock::time_point start = BenchClock::now();
        clear_to_color(buffer, makecol(0, 0, 0));
        blit(buffer, window, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
        samples.add(microsecondsSince(start));
    }
    destroy_bitmap(window);
    destroy_bitmap(buffer);
    return samples.median();
}

static Repetition runRepetition(const BenchOptions& options) {
    Repetition r{};
    r.matchSeconds = wholeMatchSeconds(options.ticks);
    const Samples updates = updateTimes(options.ticks);
    r.updateMedian = updates.median();
    r.updateTail = updates.percentile(kTailPercentile);
    Game* const game = newMatch();
    // The play frames must come before the menu and result screens, because those overwrite the
    // game's screen field.
    const Samples draws = playDrawTimes(game, options.ticks, options.frames);
    r.drawMedian = draws.median();
    r.drawTail = draws.percentile(kTailPercentile);
    r.menu = menuDrawTime(game);
    r.redWins = screenDrawTime(game, Screen::RedWins);
    r.blueWins = screenDrawTime(game, Screen::BlueWins);
    delete game;
    r.floor = floorTime();
    // A new game, since the one used for drawing was left on a result screen at the end of its
    // match.
    Game* const snapshotGame = newMatch();
    r.snapshot = snapshotTime(snapshotGame, options.ticks);
    delete snapshotGame;
    return r;
}

// The median over the repetitions of one of their figures.
static double medianOf(const std::vector<Repetition>& runs, double Repetition::*figure) {
    Samples samples;
    for (const Repetition& run : runs) {
        // The member pointer picks the field, so one function serves every figure, whether in
        // seconds or microseconds.
        samples.add(run.*figure);
    }
    return samples.median();
}

static void report(const BenchOptions& options, const std::vector<Repetition>& runs) {
    const double match = medianOf(runs, &Repetition::matchSeconds);
    const double update = medianOf(runs, &Repetition::updateMedian);
    const double draw = medianOf(runs, &Repetition::drawMedian);
    const double floor = medianOf(runs, &Repetition::floor);
    std::printf("kickabout-bench: a computer-against-computer match of %d play ticks, played %d times after a"
                " warm-up; each figure is the median over the repetitions\n",
                options.ticks, options.repetitions);
    std::printf("drawing: %s\n", options.libraryDrawing ? "the library's own sprite and text calls"
                                                        : "the game's sprite blits and kept score line");
    // The match figure is in seconds, unlike the others: 0.5 s for 10000 ticks prints as 500.0 ms
    // and 20000 ticks/s.
    std::printf("update: the match %.1f ms, %.0f ticks/s; per tick median %.2f us, p99 %.2f us\n",
                match * kMillisecondsPerSecond, options.ticks / match, update, medianOf(runs, &Repetition::updateTail));
    std::printf("draw: %d play frames median %.1f us, p99 %.1f us; menu %.1f us; red wins %.1f us;"
                " blue wins %.1f us\n",
                options.frames, draw, medianOf(runs, &Repetition::drawTail), medianOf(runs, &Repetition::menu),
                medianOf(runs, &Repetition::redWins), medianOf(runs, &Repetition::blueWins));
    std::printf("floor: clear_to_color + blit of an 800x600 16-bit buffer, median %.1f us\n", floor);
    const double snapshot = medianOf(runs, &Repetition::snapshot);
    std::printf("snapshot: save and restore of the match state after every tick, median %.3f us\n", snapshot);
    // The main figures again as key=value pairs. If a tick lasted 10 ms, an update of 20 us and a
    // draw of 480 us would give a tick_budget_pct of 5.00.
    std::printf("update_us=%.2f draw_us=%.1f floor_us=%.1f draw_over_floor=%.2f tick_budget_pct=%.2f"
                " snapshot_us=%.3f\n",
                update, draw, floor, draw / floor, (update + draw) / kTickBudgetMicroseconds * kPercent, snapshot);
}

// The data folder in the working directory, else the one beside the build folder.
static std::string findData() {
    std::error_code error;
    // On Linux this link names the running program. With the error code passed in, a failed read
    // gives an empty path instead of throwing.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
    return findAssetRoot(assetRootCandidates(executable, "..", ""));
}

int main(int argc, char** argv) {
    BenchOptions options;
    std::string error;
    if (!parseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "kickabout-bench: %s\nusage: kickabout-bench [--ticks N] [--frames N]"
                             " [--repetitions N] [--library] [--replay] [--replay-list] [--pads] [--instant-replay]\n", error.c_str());
        return kUsageError;
    }
    // Must come before every benchmark, as they create bitmaps, read pads or play matches on the
    // started library.
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout-bench: the library did not start\n");
        return kRunError;
    }
    // When several mode switches are given, the first tested here wins: --replay, --replay-list,
    // --pads, then --instant-replay. The first three return before the data folder is looked for.
    if (options.replays) {
        return runReplayBench(options.repetitions) ? 0 : kRunError;
    }
    if (options.replayList) {
        return runReplayListBench(options.repetitions) ? 0 : kRunError;
    }
    if (options.pads) {
        return runPadsBench(options.ticks, options.repetitions) ? 0 : kRunError;
    }
    const std::string dataRoot = findData();
    setLibraryDrawing(options.libraryDrawing);
    view = new View();
    Sounds sounds;
    loadPictures(view, dataRoot);
    loadSounds(&sounds, dataRoot);
    const std::vector<std::string> missing = missingAssets(*view, sounds, dataRoot);
    // Checked before any timing; only the first missing asset is named.
    if (!missing.empty()) {
        std::fprintf(stderr, "kickabout-bench: cannot load %s\n", missing.front().c_str());
        return kRunError;
    }
    if (options.instantReplay) {
        runInstantReplayBench(*view, options.repetitions);
        return 0;
    }
    // The warm-up does the full work of a counted run and its result is dropped. With 5
    // repetitions runRepetition is called 6 times, and each call plays the match four times.
    runRepetition(options);
    std::vector<Repetition> runs;
    for (int n = 0; n < options.repetitions; ++n) {
        // Each run takes all the measurements in turn, so a short slow spell on the machine
        // touches few runs and the medians in report can pass over it.
        runs.push_back(runRepetition(options));
    }
    report(options, runs);
    return 0;
}
