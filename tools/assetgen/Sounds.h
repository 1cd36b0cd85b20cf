// Sounds: the goal, kick, knock-down and whistle sounds, synthesised and written as 16-bit mono WAV files.
#ifndef KICKABOUT_ASSETGEN_SOUNDS_H
#define KICKABOUT_ASSETGEN_SOUNDS_H

#include <cstdint>
#include <string>
#include <vector>

// The game plays every sound at twice this rate, an octave higher and half as long,
// so each is recorded an octave low and twice as long as it is heard.
constexpr int kRecordRate = 22050;

std::vector<int16_t> goalSound();
std::vector<int16_t> kickSound();
std::vector<int16_t> knockdownSound();
// The referee's short whistle at each kickoff and at full time.
std::vector<int16_t> whistleSound();

bool writeWav(const std::string& path, const std::vector<int16_t>& samples);

#endif
