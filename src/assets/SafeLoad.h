// SafeLoad: reads a picture or sound only when the file is one the library's readers handle safely.
#ifndef KICKABOUT_ASSETS_SAFE_LOAD_H
#define KICKABOUT_ASSETS_SAFE_LOAD_H

#include <allegro.h>

#include <string>

// The picture, or null when the file is missing, not a regular file, or not an uncompressed
// BMP with a sane header that holds all its pixel rows. The library's reader would crash or
// hang on some broken headers, and fills a cut-short file up with bytes past its end.
BITMAP* loadPicture(const std::string& path, RGB* palette);

// The sound, or null when the file is missing, not a regular file, not a WAV file whose chunks all lie
// inside it (the library's reader allocates what the data chunk claims), or holds no playable sound.
SAMPLE* loadSound(const std::string& path);

// Whether the sound can be played through: 8 or 16 bits, a rate a sound card has, some samples and
// not more than a few minutes of them.
bool isPlayableSound(const SAMPLE& sound);

#endif
