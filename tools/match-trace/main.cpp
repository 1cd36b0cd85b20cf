// match-trace: plays a headless match from a menu item and prints its state after every play tick.
#include <cstdio>
#include <fstream>
#include <string>

#include "Script.h"
#include "Trace.h"
#include "app/Headless.h"
#include "common/WholeNumber.h"

static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;

// The one game of the run, alive until the process ends.
static Game* game = nullptr;

struct TraceOptions {
    int item;
    int ticks;
    Script script;
};

static int usage(const char* problem) {
    std::fprintf(stderr, "match-trace: %s\nusage: match-trace ITEM TICKS [SCRIPT]\n"
                         "  ITEM   menu item 1 to 4\n  TICKS  play ticks to run, 0 or more\n", problem);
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

static void play(const TraceOptions& options) {
    startMatch(game, options.item);
    for (int played = 0; played < options.ticks; ++played) {
        const int tick = played + 1;
        holdInputs(options.script.heldAt(tick));
        game->update();
        std::fputs(traceLine(*game, tick).c_str(), stdout);
        std::fputc('\n', stdout);
    }
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        return usage("expected ITEM TICKS [SCRIPT]");
    }
    TraceOptions options{};
    if (!parseWholeNumber(argv[1], kFirstTraceItem, &options.item, kLastTraceItem)) {
        return usage("ITEM must be a menu item from 1 to 4");
    }
    if (!parseWholeNumber(argv[2], 0, &options.ticks)) {
        return usage("TICKS must be a whole number, 0 or more");
    }
    if (argc == 4 && !readScript(argv[3], &options.script)) {
        return kUsageError;
    }
    if (!startHeadless()) {
        std::fprintf(stderr, "match-trace: the library did not start\n");
        return kRunError;
    }
    game = new Game();
    play(options);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "match-trace: cannot write the trace\n");
        return kRunError;
    }
    return 0;
}
