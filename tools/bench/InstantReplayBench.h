// InstantReplayBench: what today's goal show costs: keeping the last seconds each tick, and starting a replay.
#ifndef KICKABOUT_BENCH_INSTANTREPLAYBENCH_H
#define KICKABOUT_BENCH_INSTANTREPLAYBENCH_H

// Plays computer matches through the goal show as the play mode does, prints the figures; the pictures
// must be loaded into `view` for the first replay frame's drawing.
class View;
void runInstantReplayBench(const View& view, int repetitions);

#endif
