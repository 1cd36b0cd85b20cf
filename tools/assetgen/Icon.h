// Icon: the application icon for desktop menus, a red player kicking the ball on a disc of grass.
#ifndef KICKABOUT_ASSETGEN_ICON_H
#define KICKABOUT_ASSETGEN_ICON_H

#include "Image.h"

constexpr int kIconSize = 64;
Image iconPicture();

#endif
