// View: the back buffer made, and every picture given back when the view goes.
#include "render/View.h"

#include <initializer_list>

// Frees the bitmaps the view owns, passing over null pointers so that a partly loaded view can go
// too.
static void destroyPicture(BITMAP* picture) {
    if (picture != nullptr) {
        destroy_bitmap(picture);
    }
}

// create_bitmap takes the colour depth current at this moment, so set_color_depth must come first.
View::View() : backBuffer(create_bitmap(kFrameWidth, kFrameHeight)) {}

View::~View() {
    for (BITMAP* const picture : {pitchImage, redFlagImage, blueFlagImage, ballImage, menuImage, cursorImage,
                                  redWinImage, blueWinImage}) {
        destroyPicture(picture);
    }
    // Each slot needs its own bitmap: one shared by two slots would be destroyed twice.
    for (int k = 0; k < kFrameCount; ++k) {
        destroyPicture(redSprites[k]);
        destroyPicture(blueSprites[k]);
    }
    for (BITMAP* const shadow : shadowImages) {
        destroyPicture(shadow);
    }
    destroyPicture(backBuffer);
}
