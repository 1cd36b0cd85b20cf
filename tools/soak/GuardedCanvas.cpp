// GuardedCanvas: the guard pixels follow a pattern, so a stray write is unlikely to leave one unchanged.
#include "GuardedCanvas.h"

#include <cstdint>

#include "render/View.h"

// Surrounds a drawing buffer with patterned pixels and later compares them with the same formula,
// so no copy of the pattern is kept. The buffer is a sub-bitmap of the frame, and a view draws
// into it between lending and taking back.
static constexpr int kColourDepth = 16;
static constexpr unsigned kPatternX = 7919;
static constexpr unsigned kPatternY = 104729;
static constexpr unsigned kPixelMask = 0xFFFF;

// The unsigned constants make the sums wrap without overflow. Pixel (1, 0) gets 7919 and (0, 1)
// gets 104729 - 65536 = 39193.
static std::uint16_t guardPixel(int x, int y) {
    return static_cast<std::uint16_t>((x * kPatternX + y * kPatternY) & kPixelMask);
}

static std::uint16_t* row(BITMAP* bitmap, int y) {
    return reinterpret_cast<std::uint16_t*>(bitmap->line[y]);
}

GuardedCanvas::GuardedCanvas(int width, int height, int margin)
    : frame(create_bitmap_ex(kColourDepth, width + 2 * margin, height + 2 * margin)),
      inner(create_sub_bitmap(frame, margin, margin, width, height)),
      margin(margin) {
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            row(frame, y)[x] = guardPixel(x, y);
        }
    }
}

GuardedCanvas::~GuardedCanvas() {
    // The sub-bitmap shares the frame's memory, so it goes first.
    destroy_bitmap(inner);
    destroy_bitmap(frame);
}

// Whether the pixels from x = first to x = last - 1 of a frame row still hold their guard values.
static bool rowIntact(BITMAP* frame, int y, int first, int last) {
    for (int x = first; x < last; ++x) {
        if (row(frame, y)[x] != guardPixel(x, y)) {
            return false;
        }
    }
    return true;
}

bool GuardedCanvas::intact() const {
    for (int y = 0; y < frame->h; ++y) {
        // With a margin of 4 and a height of 100, rows 4 to 103 are checked only at their sides,
        // as drawing may change the middle.
        const bool besideBuffer = y >= margin && y < margin + inner->h;
        const bool intactRow = besideBuffer
                                   ? rowIntact(frame, y, 0, margin) && rowIntact(frame, y, margin + inner->w, frame->w)
                                   : rowIntact(frame, y, 0, frame->w);
        if (!intactRow) {
            return false;
        }
    }
    return true;
}

void GuardedCanvas::lendTo(View* view) {
    // Only one view's buffer can be set aside at a time.
    viewOwn = view->backBuffer;
    view->backBuffer = inner;
}

void GuardedCanvas::takeBackFrom(View* view) {
    view->backBuffer = viewOwn;
    viewOwn = nullptr;
}
