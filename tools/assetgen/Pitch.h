// Pitch: the right half of the pitch, drawn in the game's projection, with its goal and surroundings.
#ifndef KICKABOUT_ASSETGEN_PITCH_H
#define KICKABOUT_ASSETGEN_PITCH_H

#include "Image.h"
#include "camera/Camera.h"

constexpr int kPitchPictureWidth = 840;
constexpr int kPitchPictureHeight = 600;

// Pitch point (x, y), x >= 0, lies at column depthScale(y) * x and row y + 300.
Image pitchPicture(const Camera& camera);

#endif
