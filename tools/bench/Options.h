// Options: how long the benchmark plays and how often it repeats.
#ifndef KICKABOUT_BENCH_OPTIONS_H
#define KICKABOUT_BENCH_OPTIONS_H

#include <string>

#include "match/World.h"

constexpr int kDefaultFrames = 3000;
constexpr int kDefaultRepetitions = 5;

struct BenchOptions {
    int ticks = kMatchTicks;        // play ticks of each match
    int frames = kDefaultFrames;         // play frames drawn, spread evenly over the match
    int repetitions = kDefaultRepetitions;
    bool libraryDrawing = false;         // draw with the library's own sprite calls
    bool replays = false;                // measure replays instead: file sizes, loading and seeking
    bool replayList = false;             // measure listing a folder of replays instead
    bool pads = false;                   // measure reading the pads instead
    bool instantReplay = false;          // measure today's goal show instead: the ring kept, a replay prepared
};

// Reads "--ticks N", "--frames N", "--repetitions N", "--library", "--replay", "--replay-list", "--pads" and
// "--instant-replay"; on a bad argument returns
// false with `error` saying which. Frames are capped at the ticks played.
bool parseOptions(int argc, char** argv, BenchOptions* options, std::string* error);

#endif
