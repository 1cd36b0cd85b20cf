// SoundMix: voices stepped through their samples at twice the recorded rate and summed, held within full scale.
#include "export/SoundMix.h"

#include <algorithm>
#include <cstdint>

#include "assets/SafeLoad.h"
#include "match/World.h"

static constexpr int kMixSamplesPerTick = kMixRate * kTickMilliseconds / 1000;
// The game plays every sound at twice its recorded rate.
static constexpr double kPlaybackSpeed = 2.0;
static constexpr double kUnsigned16Zero = 32768.0;
static constexpr double kUnsigned8Zero = 128.0;

SoundMix::SoundMix(SAMPLE* const* sounds) {
    std::copy(sounds, sounds + kSoundCount, sounds_);
}

// The library keeps samples unsigned, 8 or 16 bits, stereo ones interleaved; a stereo frame is its mean.
static double frameValue(const SAMPLE& sample, long frame) {
    const int channels = sample.stereo ? 2 : 1;
    double sum = 0.0;
    for (int c = 0; c < channels; ++c) {
        const long at = frame * channels + c;
        if (sample.bits == 16) {
            sum += (static_cast<const uint16_t*>(sample.data)[at] - kUnsigned16Zero) / kUnsigned16Zero;
        } else {
            sum += (static_cast<const uint8_t*>(sample.data)[at] - kUnsigned8Zero) / kUnsigned8Zero;
        }
    }
    return sum / channels;
}

double SoundMix::nextValue(Voice* voice) const {
    const double value = frameValue(*voice->sample, static_cast<long>(voice->position));
    voice->position += kPlaybackSpeed * voice->sample->freq / kMixRate;
    return value;
}

void SoundMix::tick(const TickEvents& events, std::vector<float>* out) {
    for (int id = 0; id < kSoundCount; ++id) {
        if (events.started(id) && sounds_[id] != nullptr && isPlayableSound(*sounds_[id])) {
            voices_.push_back(Voice{sounds_[id], 0.0});
        }
    }
    for (int i = 0; i < kMixSamplesPerTick; ++i) {
        double sum = 0.0;
        for (Voice& voice : voices_) {
            if (voice.position < voice.sample->len) {
                sum += nextValue(&voice);
            }
        }
        out->push_back(static_cast<float>(std::clamp(sum, -1.0, 1.0)));
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& voice) { return voice.position >= voice.sample->len; }),
                  voices_.end());
}
