// kickabout-soak: plays many headless matches under random inputs and checks the match records after every tick.
#include <cstdio>
#include <string>

#include "Soak.h"
#include "app/Headless.h"
#include "common/WholeNumber.h"

// Turns the command line into options, starts the library headless, runs one soak and reports it.
// The options are read first, so a usage mistake ends the program before the library starts, and
// the soak is built only once the library has started. The exit status is the verdict: 0 when
// every rule held, otherwise one of the two codes below.
static constexpr int kUsageError = 2;
// Also the status when the library does not start or an asset cannot be loaded.
static constexpr int kBrokenRule = 1;

static int usage(const char* problem) {
    std::fprintf(stderr,
                 "kickabout-soak: %s\n"
                 "usage: kickabout-soak [--matches N] [--seed S] [--clock TICKS] [--golden-goal-limit TICKS] [--data FOLDER]\n"
                 "  --matches N               matches to play to their end (default 1)\n"
                 "  --seed S                  seed of the soak's own input generator (default 1)\n"
                 "  --clock TICKS             ticks on the clock at each kickoff (default 18000, a whole match)\n"
                 "  --golden-goal-limit TICKS leave a level match this long after full time (default 6000)\n"
                 "  --data FOLDER             the folder that holds data/ (default the working directory)\n",
                 problem);
    return kUsageError;
}

// Reads the arguments as name and value pairs, so a repeated option keeps its last value. On
// false, problem holds the text for usage, and options may already hold values from earlier pairs.
static bool parseOptions(int argc, char** argv, SoakOptions* options, std::string* problem) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        // Tested before the name is looked up: a lone unknown word is reported as needing a value.
        if (i + 1 >= argc) {
            *problem = name + " needs a value";
            return false;
        }
        const char* value = argv[i + 1];
        bool parsed = false;
        if (name == "--matches") {
            parsed = parseWholeNumber(value, 1, &options->matches);
        } else if (name == "--seed") {
            parsed = parseWholeNumber<std::uint64_t>(value, 0, &options->seed);
        } else if (name == "--clock") {
            parsed = parseWholeNumber(value, 1, &options->clock);
        } else if (name == "--golden-goal-limit") {
            parsed = parseWholeNumber(value, 0, &options->goldenGoalLimit);
        } else if (name == "--data") {
            // The data root must end in '/', so "games" becomes "games/"; without this option it
            // stays empty, which means the working directory.
            options->dataRoot = std::string(value) + "/";
            parsed = true;
        } else {
            *problem = "unknown option " + name;
            return false;
        }
        if (!parsed) {
            *problem = name + " takes a whole number, not '" + value + "'";
            return false;
        }
    }
    return true;
}

// Called for a broken run too, where a match still in play counts as started but not as ended.
static void printFigures(const SoakOptions& options, const Figures& f, const InputCounts& in) {
    std::printf("seed %llu: %lld matches played to their end, %lld started (item 1: %lld, 2: %lld, 3: %lld, 4: %lld)\n",
                static_cast<unsigned long long>(options.seed), f.matchesEnded(), f.matchesStarted(),
                f.matchesByItem[0], f.matchesByItem[1], f.matchesByItem[2], f.matchesByItem[3]);
    // Golden goals are already among the wins, so they add nothing to the matches ended. Games
    // built is one more than quits, as each quit builds a new game.
    std::printf("ends: red wins %lld, blue wins %lld (%lld by golden goal), left with Escape %lld, "
                "left level after the limit %lld; quits %lld, games built %lld\n",
                f.redWins, f.blueWins, f.goldenGoals, f.leftWithEscape, f.leftLevelAfterLimit, f.quits, f.gamesBuilt);
    // Play, menu and result ticks add up to ticks; a tick in play with Escape held counts as menu.
    std::printf("ticks %lld (play %lld, menu %lld, result screens %lld), frames drawn %lld, goals %lld\n", f.ticks,
                f.playTicks, f.menuTicks, f.resultTicks, f.framesDrawn, f.goals);
    std::printf("inputs tried %lld: game keys %lld, other keys %lld, joystick directions %lld, joystick buttons %lld, "
                "clicks in the window %lld, near it %lld, far away %lld\n",
                in.total(), in.gameKeys, in.otherKeys, in.joystickDirections, in.joystickButtons, in.clicksInWindow,
                in.clicksNearWindow, in.clicksFarAway);
    std::printf("sounds started: goal %lld, kick %lld, knock-down %lld\n", f.sounds[SoundGoal], f.sounds[SoundKick],
                f.sounds[SoundKnockdown]);
    std::printf("ball at rest off the pitch: %lld play ticks, longest %lld in a row\n", f.strandedTicks,
                f.longestStranded);
}

int main(int argc, char** argv) {
    SoakOptions options;
    std::string problem;
    if (!parseOptions(argc, argv, &options, &problem)) {
        return usage(problem.c_str());
    }
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout-soak: the library did not start\n");
        return kBrokenRule;
    }
    Soak soak(options);
    const std::string broken = soak.run();
    printFigures(options, soak.figures(), soak.inputs());
    if (!broken.empty()) {
        // Goes to standard output with the figures, while usage and start-up errors go to standard
        // error.
        std::printf("BROKEN %s\n", broken.c_str());
        return kBrokenRule;
    }
    std::printf("every rule held\n");
    return 0;
}
