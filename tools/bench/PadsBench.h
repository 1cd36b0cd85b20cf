// PadsBench: what reading the pads costs a tick, with none and with several plugged in.
#ifndef KICKABOUT_BENCH_PADSBENCH_H
#define KICKABOUT_BENCH_PADSBENCH_H

// Prints the figures; false if the pads could not be started or plugged in.
bool runPadsBench(int ticks, int repetitions);

#endif
