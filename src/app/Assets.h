// Assets: where the game's pictures and sounds are read from.
#ifndef KICKABOUT_APP_ASSETS_H
#define KICKABOUT_APP_ASSETS_H

#include <string>

// The folder that holds "data"; empty for the working directory.
void setAssetRoot(const std::string& root);
const std::string& assetRoot();

#endif
