// Figure: the footballer in each of his eight frames, drawn facing left with his feet on the frame's hanging point.
#ifndef KICKABOUT_ASSETGEN_FIGURE_H
#define KICKABOUT_ASSETGEN_FIGURE_H

#include "Image.h"
#include "teams/Teams.h"

// The designed red and blue sides' home kits.
Kit redKit();
Kit blueKit();

constexpr int kFigureWidth = 88;
constexpr int kFigureHeight = 75;

// Frames by index: 0 standing, 1 kicking, 2 fallen, 3 tackling, 4 to 7 the running cycle.
Image playerFrame(const Kit& kit, int frame);

// Arms raised in triumph, for the result screens.
Image celebratingFigure(const Kit& kit);

// Every frame of a kit side by side, frame 0 on the left, each kFigureWidth wide: the pictures of a
// team's kit that the game cuts up when the team plays.
Image kitStrip(const Kit& kit);

#endif
