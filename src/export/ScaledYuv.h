// ScaledYuv: a 16-bit frame scaled up by a whole factor with nearest pixels into the 4:2:0 planes video codecs take.
#ifndef KICKABOUT_EXPORT_SCALEDYUV_H
#define KICKABOUT_EXPORT_SCALEDYUV_H

#include <allegro.h>

#include <cstdint>
#include <vector>

// The planes of one picture: luma at full size, the two colour planes at half size each way.
struct YuvPlanes {
    uint8_t* plane[3];
    int rowBytes[3];
};

class ScaledYuv {
public:
    // `redLow` says the 16-bit pixels hold red in their low five bits (no system driver) rather than
    // the high five (a window). Colours are converted as standard-definition video does (BT.601,
    // studio range).
    explicit ScaledYuv(bool redLow);

    // Writes `frame` scaled `scale` times into planes of (frame->w * scale) x (frame->h * scale), an even size.
    void convert(const BITMAP* frame, int scale, const YuvPlanes& out);

private:
    void convertLuma(const BITMAP* frame, int scale, const YuvPlanes& out);
    void convertColour(const BITMAP* frame, int scale, const YuvPlanes& out);

    // For every 16-bit pixel value, its luma and its two colour differences.
    std::vector<uint8_t> luma_;
    std::vector<uint8_t> blueDifference_;
    std::vector<uint8_t> redDifference_;
    std::vector<int> column_;  // for each output column, the source column it shows
};

#endif
