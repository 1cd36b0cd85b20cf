// ReplayBench: the size of whole-match replay files, and the time to load one and seek anywhere in it.
#ifndef KICKABOUT_BENCH_REPLAYBENCH_H
#define KICKABOUT_BENCH_REPLAYBENCH_H

#include "replay/Replay.h"

// Prints the figures; false if a replay file could not be written or read back.
bool runReplayBench(int repetitions);
// A whole match from the menu item to its result screen, by the computers or by two modelled humans.
Replay wholeMatch(int item, bool humans);

#endif
