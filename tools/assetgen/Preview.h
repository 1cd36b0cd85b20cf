// Preview: a frame composed from the pictures in a folder the way the game draws them, to look at the art.
#ifndef KICKABOUT_ASSETGEN_PREVIEW_H
#define KICKABOUT_ASSETGEN_PREVIEW_H

#include <string>

// Scenes: "pitch" (figures on the lines at both touchlines, the goal and the halfway line),
// "menu", "redwin" and "bluewin". Returns false when a picture is missing or the file cannot be written.
bool writePreview(const std::string& scene, const std::string& dataFolder, double cameraX, const std::string& outputPath);

#endif
