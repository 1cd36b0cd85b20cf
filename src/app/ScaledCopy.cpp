// ScaledCopy: a precomputed column map (or, twice as wide, each pixel written as a pair) for the first of
// equal rows, and memcpy for the rows that repeat it.
#include "app/ScaledCopy.h"

#include <cstdint>
#include <cstring>

static std::vector<int> nearestMap(int shown, int frame) {
    std::vector<int> map(static_cast<size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        map[static_cast<size_t>(i)] = static_cast<int>((2LL * i + 1) * frame / (2LL * shown));
    }
    return map;
}

// A row twice as wide: each frame pixel stored twice at once.
static void doubledRow(const std::uint16_t* in, std::uint16_t* out) {
    for (int x = 0; x < kFrameWidth; ++x) {
        const std::uint32_t pair = in[x] * 0x10001u;
        std::memcpy(out + 2 * x, &pair, sizeof pair);
    }
}

ScaledCopy::ScaledCopy(const FrameView& shownAt)
    : view(shownAt), columns(nearestMap(shownAt.width, kFrameWidth)), rows(nearestMap(shownAt.height, kFrameHeight)) {}

void ScaledCopy::copy(const BITMAP* frame, BITMAP* target) const {
    const size_t rowBytes = columns.size() * sizeof(std::uint16_t);
    const std::uint16_t* previous = nullptr;
    int previousRow = -1;
    for (int y = 0; y < view.height; ++y) {
        std::uint16_t* const out = reinterpret_cast<std::uint16_t*>(target->line[view.y + y]) + view.x;
        const int row = rows[static_cast<size_t>(y)];
        if (row == previousRow) {
            std::memcpy(out, previous, rowBytes);
        } else {
            const std::uint16_t* const in = reinterpret_cast<const std::uint16_t*>(frame->line[row]);
            if (view.width == 2 * kFrameWidth) {
                doubledRow(in, out);
            } else {
                for (size_t x = 0; x < columns.size(); ++x) {
                    out[x] = in[columns[x]];
                }
            }
        }
        previous = out;
        previousRow = row;
    }
}
