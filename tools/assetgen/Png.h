// Png: writes a picture as a PNG file with an alpha channel, its clear pixels transparent.
#ifndef KICKABOUT_ASSETGEN_PNG_H
#define KICKABOUT_ASSETGEN_PNG_H

#include <string>

#include "Image.h"

bool savePng(const Image& picture, const std::string& path);

#endif
