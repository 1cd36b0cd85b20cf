// Assets: where the game's pictures and sounds are read from.
#ifndef KICKABOUT_ASSETS_ASSETS_H
#define KICKABOUT_ASSETS_ASSETS_H

#include <string>
#include <vector>

#include "assets/TickSounds.h"
#include "render/View.h"

// The folders that may hold "data", in the order they are tried: the working directory, the
// executable's folder, the install's data folder relative to the executable's (so that an
// installed tree can be moved), then the data folder fixed when the game was built.
std::vector<std::string> assetRootCandidates(const std::string& executable, const std::string& besideExecutable,
                                             const std::string& installedRoot);

// Whether the folder holds a folder "data".
bool hasDataFolder(const std::string& root);

// The first candidate that has a "data" folder, or the working directory when none has.
std::string findAssetRoot(const std::vector<std::string>& candidates);

// Reads every picture into the view and every sample into the sounds, from `root`: the folder that
// holds "data", ending in '/', or empty for the working directory. What does not load stays null; the
// view keeps the folder it was read from.
void loadPictures(View* view, const std::string& root);
void loadSounds(Sounds* sounds, const std::string& root);
// The frames of a kit cut from its strip in `root`'s data folder (teams/Teams.h), each an eighth of it;
// false, and nothing kept, when the strip does not load.
bool loadKitFrames(int team, bool away, BITMAP* frames[kFrameCount], const std::string& root);

// The files, under `root`, of the pictures and samples that did not load, each once.
std::vector<std::string> missingAssets(const View& view, const Sounds& sounds, const std::string& root);

#endif
