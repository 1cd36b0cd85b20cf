// Samples: nearest-rank percentiles of a set of timings.
#include "Samples.h"

#include <algorithm>
#include <cmath>

// Timings are elapsed steady-clock time, and percentiles sort a copy so that values keeps its
// order.
double microsecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count();
}

double Samples::percentile(double percent) const {
    if (values.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(percent / 100.0 * static_cast<double>(sorted.size()));
    // Ranks count from 1: five samples have median rank ceil(2.5) = 3, index 2.
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}
