// SampleLog: the samples started since the log was last cleared; the soak plays no sound.
#ifndef KICKABOUT_SOAK_SAMPLE_LOG_H
#define KICKABOUT_SOAK_SAMPLE_LOG_H

#include <allegro.h>

#include <vector>

std::vector<const SAMPLE*>& startedSamples();

#endif
