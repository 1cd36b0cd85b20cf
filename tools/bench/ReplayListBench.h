// ReplayListBench: the replays screen listing folders of whole-match replays mixed with broken files.
#ifndef KICKABOUT_BENCH_REPLAYLISTBENCH_H
#define KICKABOUT_BENCH_REPLAYLISTBENCH_H

// Prints the figures; false if the folders could not be filled.
bool runReplayListBench(int repetitions);

#endif
