// match-trace: plays a headless match from a menu item, or a replay, and prints its state after every play tick.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ReplayScript.h"
#include "Script.h"
#include "Trace.h"
#include "common/WholeNumber.h"
#include "match/MatchState.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

static constexpr int kUsageError = 2;
static constexpr int kRunError = 1;
// A rollback reaches back at most this many ticks.
static constexpr int kLongestRollback = 600;

// The one game of the run, alive until the process ends.
static Game* game = nullptr;

struct TraceOptions {
    int item = 0;
    MatchSettings settings;
    bool seeded = false;
    unsigned seed = 0;  // where the random sequence starts when seeded
    int ticks = 0;
    int rollback = 0;  // ticks run again before each line; 0 for none
    Script script;
    std::string recordPath;  // where the played match goes as a replay; empty for nowhere
    std::string replayPath;  // the replay traced instead of a menu item; empty for none
    bool replayScript = false;
};

static int usage(const char* problem) {
    std::fprintf(stderr,
                 "match-trace: %s\nusage: match-trace [--rollback N] [--record FILE] [--length MINUTES]\n"
                 "                   [--difficulty LEVEL] [--red-level LEVEL] [--blue-level LEVEL] [--seed N]\n"
                 "                   ITEM TICKS [SCRIPT]\n"
                 "       match-trace --replay FILE [--script]\n"
                 "  ITEM   menu item 1 to 4\n  TICKS  play ticks to run, 0 or more\n"
                 "  --rollback N  after every tick, go back N ticks (1 to %d) and run them again\n"
                 "  --record FILE save the match's play ticks as a replay\n"
                 "  --length MINUTES     the match's real length: %s (9 unless given)\n"
                 "  --difficulty LEVEL   the computer's level for the sides no person steers: %s\n"
                 "  --red-level LEVEL, --blue-level LEVEL   the same for one side\n"
                 "  --seed N      start the random sequence from N (0 to %u) instead of as designed\n"
                 "  --replay FILE trace the replay; with --script, print its inputs as a SCRIPT\n",
                 problem, kLongestRollback, minutesList().c_str(), levelList().c_str(), UINT32_MAX);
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

// Runs one tick of the script; the recorder keeps it while it is a tick of play.
static void runTick(const TickInput& input, ReplayRecorder* recorder) {
    const bool inPlay = game->screen == Screen::Playing;
    game->update(input);
    if (inPlay) {
        recorder->add(input, *game);
    }
}

// The settings, and the seed when one is given, go in before the menu item starts the match.
static void startTracedMatch(const TraceOptions& options) {
    game->world.settings = options.settings;
    if (options.seeded) {
        game->world.random.reseed(options.seed);
    }
    startMatch(*game, options.item);
}

static void play(const TraceOptions& options, ReplayRecorder* recorder) {
    startTracedMatch(options);
    recorder->begin(*game, options.item);
    for (int tick = 1; tick <= options.ticks; ++tick) {
        runTick(tickInputOf(options.script.heldAt(tick)), recorder);
        printLine(tick);
    }
}

// The same match, but after every tick the state of N ticks before is restored and those ticks
// are run again with the same inputs: the lines must not change.
static void playWithRollback(const TraceOptions& options, ReplayRecorder* recorder) {
    startTracedMatch(options);
    recorder->begin(*game, options.item);
    const int n = options.rollback;
    std::vector<MatchState> saved(n + 1);
    saved[0] = *game;
    for (int tick = 1; tick <= options.ticks; ++tick) {
        const bool inPlay = game->screen == Screen::Playing;
        game->update(tickInputOf(options.script.heldAt(tick)));
        saved[tick % (n + 1)] = *game;
        const int from = tick >= n ? tick - n : 0;
        *game = saved[from % (n + 1)];
        for (int again = from + 1; again <= tick; ++again) {
            game->update(tickInputOf(options.script.heldAt(again)));
        }
        if (inPlay) {
            recorder->add(tickInputOf(options.script.heldAt(tick)), *game);
        }
        printLine(tick);
    }
}

// The replay's trace, tick by tick as the player plays it at x1; 0, or 1 if it went out of step.
static int traceReplay(const Replay& replay, const std::string& path) {
    if (replay.version10) {
        std::fprintf(stderr, "match-trace: %s: %s\n", path.c_str(), kVersion10Note);
    } else if (replay.rulesDigest != rulesDigest()) {
        std::fprintf(stderr, "match-trace: %s: made by version %s with rules other than this build's\n", path.c_str(),
                     replay.gameVersion.c_str());
    }
    ReplayPlayer player(*game, replay);
    while (!player.atEnd()) {
        player.frame();
        printLine(player.tick());
    }
    if (player.showsOutOfStep()) {
        std::fprintf(stderr, "match-trace: %s: out of step at play tick %d\n", path.c_str(), player.tick());
        return kRunError;
    }
    return 0;
}

static int replayMode(const TraceOptions& options) {
    Replay replay;
    std::string error;
    if (!readReplayFile(options.replayPath, &replay, &error)) {
        std::fprintf(stderr, "match-trace: %s\n", error.c_str());
        return kRunError;
    }
    if (!options.replayScript) {
        return traceReplay(replay, options.replayPath);
    }
    std::string script;
    if (!scriptOfReplay(replay, &script, &error)) {
        std::fprintf(stderr, "match-trace: %s: no SCRIPT can describe it: %s\n", options.replayPath.c_str(),
                     error.c_str());
        return kUsageError;
    }
    std::fputs(script.c_str(), stdout);
    return 0;
}

static int scriptMode(const TraceOptions& options) {
    ReplayRecorder recorder;
    if (options.rollback > 0) {
        playWithRollback(options, &recorder);
    } else {
        play(options, &recorder);
    }
    std::string error;
    if (!options.recordPath.empty() && !writeReplayFile(options.recordPath, recorder.finish(), &error)) {
        std::fprintf(stderr, "match-trace: %s\n", error.c_str());
        return kRunError;
    }
    return 0;
}

static int parseReplayArguments(int argc, char** argv, TraceOptions* options) {
    if (argc < 3 || argc > 4) {
        return usage("--replay takes a FILE and, at most, --script");
    }
    options->replayPath = argv[2];
    if (argc == 4) {
        if (std::strcmp(argv[3], "--script") != 0) {
            return usage("after --replay FILE only --script may follow");
        }
        options->replayScript = true;
    }
    return 0;
}

static int parseLevel(const char* option, const char* text, Level* level) {
    if (text == nullptr || !levelOfName(text, level)) {
        return usage((std::string(option) + " takes one of " + levelList()).c_str());
    }
    return 0;
}

// The options of the match's settings and seed: 0 when `argv[next]` is one and its value good, the exit
// status when its value is bad, -1 when it is none of them.
static int parseSettingsOption(char** argv, int next, int argc, TraceOptions* options) {
    const std::string name = argv[next];
    const char* const value = next + 1 < argc ? argv[next + 1] : nullptr;
    MatchSettings& settings = options->settings;
    if (name == "--length") {
        const bool good = value != nullptr && lengthOfText(value, &settings.lengthTicks);
        return good ? 0 : usage(("--length takes one of " + minutesList() + " (minutes)").c_str());
    }
    if (name == "--difficulty") {
        const int status = parseLevel("--difficulty", value, &settings.redLevel);
        settings.blueLevel = settings.redLevel;
        return status;
    }
    if (name == "--red-level" || name == "--blue-level") {
        return parseLevel(name.c_str(), value, name == "--red-level" ? &settings.redLevel : &settings.blueLevel);
    }
    if (name == "--seed") {
        options->seeded = value != nullptr && parseWholeNumber(value, 0u, &options->seed);
        return options->seeded ? 0 : usage("--seed takes a whole number within the limit below");
    }
    return -1;
}

// --rollback and --record: as parseSettingsOption.
static int parseRunOption(char** argv, int next, int argc, TraceOptions* options) {
    if (std::strcmp(argv[next], "--rollback") == 0 && options->rollback == 0) {
        const bool good = next + 1 < argc && parseWholeNumber(argv[next + 1], 1, &options->rollback, kLongestRollback);
        return good ? 0 : usage("--rollback takes a number of ticks within the limit below");
    }
    if (std::strcmp(argv[next], "--record") == 0 && options->recordPath.empty()) {
        if (next + 1 >= argc || argv[next + 1][0] == '\0') {
            return usage("--record takes a FILE");
        }
        options->recordPath = argv[next + 1];
        return 0;
    }
    return -1;
}

// Reads the options and arguments; returns 0 when they are good, else the exit status.
static int parseArguments(int argc, char** argv, TraceOptions* options) {
    if (argc > 1 && std::strcmp(argv[1], "--replay") == 0) {
        return parseReplayArguments(argc, argv, options);
    }
    int next = 1;
    while (next < argc && std::strncmp(argv[next], "--", 2) == 0) {
        int status = parseSettingsOption(argv, next, argc, options);
        if (status < 0) {
            status = parseRunOption(argv, next, argc, options);
        }
        if (status != 0) {
            return status < 0 ? usage("unknown or repeated option") : status;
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
    game = new Game();
    const int played = options.replayPath.empty() ? scriptMode(options) : replayMode(options);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "match-trace: cannot write the trace\n");
        return kRunError;
    }
    return played;
}
