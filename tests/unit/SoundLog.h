// SoundLog: the samples the game has started, recorded in place of the library's playback.
#ifndef KICKABOUT_TESTS_SOUNDLOG_H
#define KICKABOUT_TESTS_SOUNDLOG_H

#include <allegro.h>

#include <vector>

// Every sample passed to play_sample since the last clear, in order.
std::vector<const SAMPLE*>& playedSamples();

#endif
