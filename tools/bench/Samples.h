// Samples: timings in microseconds with their median and percentiles.
#ifndef KICKABOUT_BENCH_SAMPLES_H
#define KICKABOUT_BENCH_SAMPLES_H

#include <chrono>
#include <vector>

using BenchClock = std::chrono::steady_clock;

// Microseconds from `start` to now.
double microsecondsSince(BenchClock::time_point start);

class Samples {
public:
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    // The value below which `percent` of the samples lie (nearest rank); 0 when empty.
    double percentile(double percent) const;
    double median() const { return percentile(50.0); }
};

#endif
