// Screens: the start menu and the two result screens.
#ifndef KICKABOUT_ASSETGEN_SCREENS_H
#define KICKABOUT_ASSETGEN_SCREENS_H

#include "Image.h"

// Drawn centred at the top of the window; item n lines up with the cursor row 43 * n + 138.
Image menuPicture();

// Drawn centred in the window: which side won, in that side's colours.
Image redWinsPicture();
Image blueWinsPicture();

#endif
