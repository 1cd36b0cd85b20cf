// Soak: whole matches from every menu item under random inputs, with the rules checked after every tick.
#ifndef KICKABOUT_SOAK_SOAK_H
#define KICKABOUT_SOAK_SOAK_H

#include <cstdint>
#include <string>

#include "GuardedCanvas.h"
#include "Inputs.h"
#include "assets/TickSounds.h"
#include "match/Game.h"
#include "render/View.h"

struct SoakOptions {
    int matches = 1;
    std::uint64_t seed = 1;
    int clock = kMatchTicks;     // ticks on the clock when a match starts
    int goldenGoalLimit = 6000;  // ticks past full time after which the soak leaves a level match
    std::string dataRoot;        // the folder holding data/, ending in '/'; empty for the working directory
};

struct Figures {
    long long ticks = 0;
    long long playTicks = 0;
    long long menuTicks = 0;
    long long resultTicks = 0;
    long long framesDrawn = 0;
    long long gamesBuilt = 0;
    long long matchesByItem[4] = {};
    long long redWins = 0;
    long long blueWins = 0;
    long long leftWithEscape = 0;
    long long leftLevelAfterLimit = 0;
    long long quits = 0;
    long long goals = 0;
    long long goldenGoals = 0;
    long long sounds[kSoundCount] = {};
    long long strandedTicks = 0;      // play ticks with the ball at rest off the pitch
    long long longestStranded = 0;

    long long matchesStarted() const;
    long long matchesEnded() const;
};

class Soak {
public:
    explicit Soak(const SoakOptions& options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Plays until the asked number of matches have ended. Returns the first broken rule as
    // "tick N: rule: detail", or an empty string.
    std::string run();
    const Figures& figures() const { return tally; }
    const InputCounts& inputs() const { return fuzzer.counts(); }

private:
    void buildGame();
    void dropGame();
    std::string tick();
    int countSounds(const TickEvents& events);
    void countMatch(Screen before);
    void countBall(Screen before, int redBefore, int blueBefore);
    void chooseNextGoal();

    SoakOptions options;
    InputFuzzer fuzzer;
    Figures tally;
    Game* game = nullptr;
    View view;
    ViewState viewState;  // the camera and draw list the view follows the match with
    Sounds sounds;
    GuardedCanvas canvas;
    int goal = kFirstMenuItem;
    long long goalsChosen = 0;
    long long strandedRun = 0;
    bool leaving = false;
};

#endif
