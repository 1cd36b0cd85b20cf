// Props: the ball, the ground shadows and the flags over the steered players.
#ifndef KICKABOUT_ASSETGEN_PROPS_H
#define KICKABOUT_ASSETGEN_PROPS_H

#include "Image.h"

Image ballPicture();

// Shadows are centred on their hanging point; size 0 serves the far quarter of the pitch, 3 the near one.
Image shadowPicture(int size);

// A flag's hanging point lies on the steered player's feet.
Image flagPicture(Colour colour);

#endif
