// SampleLog: the soak's own play_sample, which records each sample in place of the library's playback.
#include "SampleLog.h"

std::vector<const SAMPLE*>& startedSamples() {
    static std::vector<const SAMPLE*> started;
    return started;
}

int play_sample(const SAMPLE* sample, int, int, int, int) {
    startedSamples().push_back(sample);
    return 0;
}
