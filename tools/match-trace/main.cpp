// match-trace: plays a headless match from a menu item and prints its state after every play tick.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Script.h"
#include "Trace.h"
#include "app/Headless.h"
#include "common/WholeNumber.h"
#include "match/MatchState.h"

static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;
// A rollback reaches back at most this many ticks.
static constexpr int kLongestRollback = 600;

// The one game of the run, alive until the process ends.
static Game* game = nullptr;

struct TraceOptions {
    int item = 0;
    int ticks = 0;
    int rollback = 0;  // ticks run again before each line; 0 for none
    Script script;
};

static int usage(const char* problem) {
    std::fprintf(stderr,
                 "match-trace: %s\nusage: match-trace [--rollback N] ITEM TICKS [SCRIPT]\n"
                 "  ITEM   menu item 1 to 4\n  TICKS  play ticks to run, 0 or more\n"
                 "  --rollback N  after every tick, go back N ticks (1 to %d) and run them again\n",
                 problem, kLongestRollback);
    return kUsageError;
}

static bool readScript(const char* path, Script* script) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "match-trace: cannot read script %s\n", path);
        return false;
    }
    std::string error;
    if (!parseScript(file, script, &error)) {
        std::fprintf(stderr, "match-trace: %s: %s\n", path, error.c_str());
        return false;
    }
    return true;
}

static void printLine(int tick) {
    std::fputs(traceLine(*game, tick).c_str(), stdout);
    std::fputc('\n', stdout);
}

static void play(const TraceOptions& options) {
    startMatch(*game, options.item);
    for (int tick = 1; tick <= options.ticks; ++tick) {
        game->update(tickInputOf(options.script.heldAt(tick)));
        printLine(tick);
    }
}

// The same match, but after every tick the state of N ticks before is restored and those ticks
// are run again with the same inputs: the lines must not change.
static void playWithRollback(const TraceOptions& options) {
    startMatch(*game, options.item);
    const int n = options.rollback;
    std::vector<MatchState> saved(n + 1);
    saveState(*game, &saved[0]);
    for (int tick = 1; tick <= options.ticks; ++tick) {
        game->update(tickInputOf(options.script.heldAt(tick)));
        saveState(*game, &saved[tick % (n + 1)]);
        const int from = tick >= n ? tick - n : 0;
        restoreState(*game, saved[from % (n + 1)]);
        for (int again = from + 1; again <= tick; ++again) {
            game->update(tickInputOf(options.script.heldAt(again)));
        }
        printLine(tick);
    }
}

// Reads the options and arguments; returns 0 when they are good, else the exit status.
static int parseArguments(int argc, char** argv, TraceOptions* options) {
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--rollback") == 0) {
        if (next + 1 >= argc || !parseWholeNumber(argv[next + 1], 1, &options->rollback, kLongestRollback)) {
            return usage("--rollback takes a number of ticks within the limit below");
        }
        next += 2;
    }
    const int left = argc - next;
    if (left < 2 || left > 3) {
        return usage("expected ITEM TICKS [SCRIPT]");
    }
    if (!parseWholeNumber(argv[next], kFirstTraceItem, &options->item, kLastTraceItem)) {
        return usage("ITEM must be a menu item from 1 to 4");
    }
    if (!parseWholeNumber(argv[next + 1], 0, &options->ticks)) {
        return usage("TICKS must be a whole number, 0 or more");
    }
    if (left == 3 && !readScript(argv[next + 2], &options->script)) {
        return kUsageError;
    }
    return 0;
}

int main(int argc, char** argv) {
    TraceOptions options;
    const int status = parseArguments(argc, argv, &options);
    if (status != 0) {
        return status;
    }
    if (!startHeadless()) {
        std::fprintf(stderr, "match-trace: the library did not start\n");
        return kRunError;
    }
    game = new Game(GameAssets::None);
    if (options.rollback > 0) {
        playWithRollback(options);
    } else {
        play(options);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "match-trace: cannot write the trace\n");
        return kRunError;
    }
    return 0;
}
