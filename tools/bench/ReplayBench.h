// ReplayBench: the size of whole-match replay files, and the time to load one and seek anywhere in it.
#ifndef KICKABOUT_BENCH_REPLAYBENCH_H
#define KICKABOUT_BENCH_REPLAYBENCH_H

// Prints the figures; false if a replay file could not be written or read back.
bool runReplayBench(int repetitions);

#endif
