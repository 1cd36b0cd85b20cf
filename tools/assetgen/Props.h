// Props: the ball, the ground shadows and the flags over the steered players.
#ifndef KICKABOUT_ASSETGEN_PROPS_H
#define KICKABOUT_ASSETGEN_PROPS_H

#include "Image.h"

// The ball is centred on (10, 10).
constexpr int kBallCentre = 10;
Image ballPicture();

// Shadows are centred on (33, 17); size 0 serves the far quarter of the pitch, 3 the near one.
constexpr int kShadowSizes = 4;
constexpr int kShadowCentreX = 33;
constexpr int kShadowCentreY = 17;
Image shadowPicture(int size);

// The point (18, 90) of a flag picture lies on the steered player's feet.
constexpr int kFlagFeetX = 18;
constexpr int kFlagFeetY = 90;
Image flagPicture(Colour colour);

#endif
