// ScaledYuv: tables from each 16-bit pixel value to Y, Cb and Cr; luma rows widened and repeated, each colour
// sample the mean of the source pixels under its 2x2 block.
#include "export/ScaledYuv.h"

#include <cmath>
#include <cstring>

// Turns a 16-bit picture into the three planes of a scaled video picture without computing colours
// per frame: the constructor works out every pixel value once, and conversion only looks them up.
// convert first fills the table of source columns, which both convertLuma and convertColour read,
// so neither may run before it. That table is rewritten by each call, so one object serves one
// conversion at a time.
static constexpr int kPixelValues = 1 << 16;

// Studio range: luma 16 to 235, colour differences 16 to 240 around 128.
static uint8_t studioLuma(double r, double g, double b) {
    return static_cast<uint8_t>(std::lround(16.0 + 219.0 * (0.299 * r + 0.587 * g + 0.114 * b)));
}
static uint8_t studioBlueDifference(double r, double g, double b) {
    // The three weights add up to zero, so any grey gives 128; full blue gives 128 + 112 = 240.
    return static_cast<uint8_t>(std::lround(128.0 + 224.0 * (-0.168736 * r - 0.331264 * g + 0.5 * b)));
}
static uint8_t studioRedDifference(double r, double g, double b) {
    return static_cast<uint8_t>(std::lround(128.0 + 224.0 * (0.5 * r - 0.418688 * g - 0.081312 * b)));
}

ScaledYuv::ScaledYuv(bool redLow) : luma_(kPixelValues), blueDifference_(kPixelValues), redDifference_(kPixelValues) {
    for (int value = 0; value < kPixelValues; ++value) {
        const int high = value >> 11 & 0x1F;
        const int green = value >> 5 & 0x3F;
        const int low = value & 0x1F;
        // Five-bit channels end at 31 and six-bit green at 63, so each is divided by its own
        // maximum to reach 0 to 1.
        const double r = (redLow ? low : high) / 31.0;
        const double g = green / 63.0;
        const double b = (redLow ? high : low) / 31.0;
        luma_[value] = studioLuma(r, g, b);
        blueDifference_[value] = studioBlueDifference(r, g, b);
        redDifference_[value] = studioRedDifference(r, g, b);
    }
}

void ScaledYuv::convert(const BITMAP* frame, int scale, const YuvPlanes& out) {
    column_.resize(static_cast<size_t>(frame->w * scale));
    for (size_t x = 0; x < column_.size(); ++x) {
        // Whole division picks the nearest source pixel: at scale 3, output columns 0 to 2 show
        // column 0 and column 3 shows column 1.
        column_[x] = static_cast<int>(x) / scale;
    }
    convertLuma(frame, scale, out);
    convertColour(frame, scale, out);
}

void ScaledYuv::convertLuma(const BITMAP* frame, int scale, const YuvPlanes& out) {
    const int width = frame->w * scale;
    for (int y = 0; y < frame->h; ++y) {
        const uint16_t* const pixels = reinterpret_cast<const uint16_t*>(frame->line[y]);
        uint8_t* const first = out.plane[0] + static_cast<ptrdiff_t>(y * scale) * out.rowBytes[0];
        for (int x = 0; x < width; ++x) {
            first[x] = luma_[pixels[column_[static_cast<size_t>(x)]]];
        }
        // The remaining rows of this source row are copies of the first. Only the visible width is
        // copied, as rowBytes may be larger than that.
        for (int k = 1; k < scale; ++k) {
            std::memcpy(first + static_cast<ptrdiff_t>(k) * out.rowBytes[0], first, static_cast<size_t>(width));
        }
    }
}

void ScaledYuv::convertColour(const BITMAP* frame, int scale, const YuvPlanes& out) {
    const int width = frame->w * scale / 2;
    const int height = frame->h * scale / 2;
    // At an even scale every 2x2 block lies inside one source pixel.
    const bool wholeBlocks = scale % 2 == 0;
    for (int cy = 0; cy < height; ++cy) {
        // The two source rows under this colour row's pair of luma rows: at scale 3, colour row 1
        // covers luma rows 2 and 3, which come from source rows 0 and 1.
        const uint16_t* const rows[2] = {reinterpret_cast<const uint16_t*>(frame->line[2 * cy / scale]),
                                         reinterpret_cast<const uint16_t*>(frame->line[(2 * cy + 1) / scale])};
        uint8_t* const blue = out.plane[1] + static_cast<ptrdiff_t>(cy) * out.rowBytes[1];
        uint8_t* const red = out.plane[2] + static_cast<ptrdiff_t>(cy) * out.rowBytes[2];
        for (int cx = 0; cx < width; ++cx) {
            const int left = column_[static_cast<size_t>(2 * cx)];
            if (wholeBlocks) {
                blue[cx] = blueDifference_[rows[0][left]];
                red[cx] = redDifference_[rows[0][left]];
                continue;
            }
            const int right = column_[static_cast<size_t>(2 * cx + 1)];
            // A source pixel covering more of the block appears more than once and so weighs more
            // in the mean.
            const uint16_t block[4] = {rows[0][left], rows[0][right], rows[1][left], rows[1][right]};
            int blueSum = 0;
            int redSum = 0;
            for (const uint16_t value : block) {
                blueSum += blueDifference_[value];
                redSum += redDifference_[value];
            }
            // Adding 2 before dividing by 4 rounds to nearest: a sum of 510 gives 128, not 127.
            blue[cx] = static_cast<uint8_t>((blueSum + 2) / 4);
            red[cx] = static_cast<uint8_t>((redSum + 2) / 4);
        }
    }
}
