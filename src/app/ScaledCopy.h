// ScaledCopy: the 800x600 frame copied enlarged onto a larger 16-bit bitmap, each pixel from the nearest frame pixel.
#ifndef KICKABOUT_APP_SCALEDCOPY_H
#define KICKABOUT_APP_SCALEDCOPY_H

#include <allegro.h>

#include <vector>

#include "input/ReadInput.h"

class ScaledCopy {
public:
    // Shows the frame at `view` (inside a target of any size that holds it).
    explicit ScaledCopy(const FrameView& view);

    // Writes the view's pixels of the 16-bit target from the 16-bit frame; the target's pixels
    // outside the view are left as they are. Target pixel (x, y) of the view takes frame pixel
    // ((2x + 1) * 800 / (2 * width), (2y + 1) * 600 / (2 * height)): the one under its centre, so a
    // whole factor repeats every frame pixel exactly that many times.
    void copy(const BITMAP* frame, BITMAP* target) const;

private:
    FrameView view;
    std::vector<int> columns;  // the frame column of each view column
    std::vector<int> rows;     // the frame row of each view row
};

#endif
