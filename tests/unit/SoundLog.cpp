// SoundLog: the test program's play_sample, which records each sample instead of playing it.
#include "SoundLog.h"

std::vector<const SAMPLE*>& playedSamples() {
    static std::vector<const SAMPLE*> played;
    return played;
}

// Takes the place of the library's play_sample for everything linked into the tests.
int play_sample(const SAMPLE* spl, int, int, int, int) {
    playedSamples().push_back(spl);
    return 0;
}
