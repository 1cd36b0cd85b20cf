// Sprite blits: masked, mirrored and scaled rows copied eight pixels at a time where the processor allows.
#include "render/SpriteBlits.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static constexpr int kDepth = 16;
static constexpr uint16_t kMask = MASK_COLOR_16;
static constexpr int kFixedShift = 16;
static constexpr int64_t kFixedOne = int64_t{1} << kFixedShift;
#if defined(__SSE2__)
static constexpr int kLanes = 8;
static constexpr int kAllLanes = 0xFFFF;
#endif

static bool libraryOnly = false;

void setLibraryDrawing(bool on) {
    libraryOnly = on;
}

bool libraryDrawing() {
    return libraryOnly;
}

static fixed toFixed(int v) {
    return static_cast<fixed>(v * kFixedOne);
}

static uint16_t* pixelRow(BITMAP* bitmap, int y) {
    return reinterpret_cast<uint16_t*>(bitmap->line[y]);
}

static bool isMemory16(BITMAP* bitmap) {
    return is_memory_bitmap(bitmap) && is_linear_bitmap(bitmap) && bitmap_color_depth(bitmap) == kDepth;
}

// Whether the library would draw `sprite` onto `dst` with its plain 16-bit memory loops.
static bool drawsLikeLibrary(BITMAP* dst, BITMAP* sprite) {
    return !libraryOnly && dst != sprite && dst->clip && isMemory16(dst) && isMemory16(sprite);
}

// The part of a sprite at (x, y) that lies inside the clipping rectangle, as the library clips it.
struct Region {
    int sourceX;
    int sourceY;
    int destX;
    int destY;
    int w;
    int h;
};

static bool clipRegion(const BITMAP* dst, const BITMAP* sprite, int x, int y, Region* r) {
    r->sourceX = std::max(0, dst->cl - x);
    r->destX = r->sourceX + x;
    r->w = std::min(sprite->w, dst->cr - x) - r->sourceX;
    r->sourceY = std::max(0, dst->ct - y);
    r->destY = r->sourceY + y;
    r->h = std::min(sprite->h, dst->cb - y) - r->sourceY;
    return r->w > 0 && r->h > 0;
}

#if defined(__SSE2__)
static __m128i maskLanes() {
    return _mm_set1_epi16(static_cast<short>(kMask));
}

static __m128i load8(const uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Eight pixels in reverse order.
static __m128i reversed8(__m128i v) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
}

// Writes the eight pixels to `out`, leaving the destination where a pixel has the mask colour.
static void put8(uint16_t* out, __m128i pixels) {
    const __m128i holes = _mm_cmpeq_epi16(pixels, maskLanes());
    const int holeBytes = _mm_movemask_epi8(holes);
    if (holeBytes == kAllLanes) {
        return;
    }
    __m128i* const at = reinterpret_cast<__m128i*>(out);
    if (holeBytes != 0) {
        pixels = _mm_or_si128(_mm_and_si128(holes, _mm_loadu_si128(at)), _mm_andnot_si128(holes, pixels));
    }
    _mm_storeu_si128(at, pixels);
}
#endif

static void maskedRow(uint16_t* out, const uint16_t* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + kLanes <= n; i += kLanes) {
        put8(out + i, load8(in + i));
    }
#endif
    for (; i < n; ++i) {
        if (in[i] != kMask) {
            out[i] = in[i];
        }
    }
}

// out[k] takes lastIn[-k]: the row read backwards from its last pixel.
static void mirroredRow(uint16_t* out, const uint16_t* lastIn, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + kLanes <= n; i += kLanes) {
        put8(out + i, reversed8(load8(lastIn - i - (kLanes - 1))));
    }
#endif
    for (; i < n; ++i) {
        const uint16_t c = lastIn[-i];
        if (c != kMask) {
            out[i] = c;
        }
    }
}

void drawMaskedSprite(BITMAP* dst, BITMAP* sprite, int x, int y) {
    if (!drawsLikeLibrary(dst, sprite) || dst->vtable->draw_sprite != _linear_draw_sprite16) {
        draw_sprite(dst, sprite, x, y);
        return;
    }
    Region r;
    if (!clipRegion(dst, sprite, x, y, &r)) {
        return;
    }
    for (int row = 0; row < r.h; ++row) {
        maskedRow(pixelRow(dst, r.destY + row) + r.destX, pixelRow(sprite, r.sourceY + row) + r.sourceX, r.w);
    }
}

void drawMirroredSprite(BITMAP* dst, BITMAP* sprite, int x, int y) {
    if (!drawsLikeLibrary(dst, sprite) || dst->vtable->draw_sprite_h_flip != _linear_draw_sprite_h_flip16) {
        draw_sprite_h_flip(dst, sprite, x, y);
        return;
    }
    Region r;
    if (!clipRegion(dst, sprite, x, y, &r)) {
        return;
    }
    // The leftmost pixel drawn shows the sprite's column w - 1 - sourceX.
    const int lastColumn = sprite->w - 1 - r.sourceX;
    for (int row = 0; row < r.h; ++row) {
        mirroredRow(pixelRow(dst, r.destY + row) + r.destX, pixelRow(sprite, r.sourceY + row) + lastColumn, r.w);
    }
}

// The first and last pixel of a row that are not the mask colour.
struct Span {
    int first;
    int last;
};

static bool opaqueSpan(const uint16_t* row, int w, Span* span) {
    int first = 0;
#if defined(__SSE2__)
    for (; first + kLanes <= w; first += kLanes) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(load8(row + first), maskLanes())) != kAllLanes) {
            break;
        }
    }
#endif
    while (first < w && row[first] == kMask) {
        ++first;
    }
    if (first == w) {
        return false;
    }
    int last = w - 1;
#if defined(__SSE2__)
    for (; last - (kLanes - 1) > first; last -= kLanes) {
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(load8(row + last - (kLanes - 1)), maskLanes())) != kAllLanes) {
            break;
        }
    }
#endif
    while (row[last] == kMask) {
        --last;
    }
    span->first = first;
    span->last = last;
    return true;
}

static int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

static int64_t ceilDiv(int64_t a, int64_t b) {
    return -floorDiv(-a, b);
}

// The steps k of a scanline whose source column (u + k * du) >> 16 falls inside the span.
static bool stepsInSpan(fixed u, fixed du, const Span& span, int64_t* firstStep, int64_t* lastStep) {
    const int64_t low = span.first * kFixedOne;
    const int64_t high = span.last * kFixedOne + (kFixedOne - 1);
    if (du > 0) {
        *firstStep = ceilDiv(low - u, du);
        *lastStep = floorDiv(high - u, du);
    } else if (du < 0) {
        *firstStep = ceilDiv(u - high, -int64_t{du});
        *lastStep = floorDiv(u - low, -int64_t{du});
    } else {
        *firstStep = 0;
        *lastStep = u >= low && u <= high ? INT64_MAX : -1;
    }
    return *firstStep <= *lastStep;
}

// The library's 16-bit scanline: pixel k of the scanline shows the sprite's pixel at
// ((u + k * du) >> 16, (v + k * dv) >> 16) unless that pixel has the mask colour.
static void scaledScanline(BITMAP* bmp, BITMAP* spr, fixed leftX, int y, fixed rightX, fixed u, fixed v, fixed du,
                           fixed dv) {
    const int first = leftX >> kFixedShift;
    const int n = (rightX >> kFixedShift) - first + 1;
    uint16_t* const out = pixelRow(bmp, y) + first;
    if (dv != 0) {
        for (int k = 0; k < n; ++k, u += du, v += dv) {
            const uint16_t c = pixelRow(spr, v >> kFixedShift)[u >> kFixedShift];
            if (c != kMask) {
                out[k] = c;
            }
        }
        return;
    }
    const uint16_t* const row = pixelRow(spr, v >> kFixedShift);
    Span span;
    int64_t firstStep = 0;
    int64_t lastStep = 0;
    if (!opaqueSpan(row, spr->w, &span) || !stepsInSpan(u, du, span, &firstStep, &lastStep)) {
        return;
    }
    const int from = static_cast<int>(std::max<int64_t>(firstStep, 0));
    const int to = static_cast<int>(std::min<int64_t>(lastStep, n - 1));
    fixed column = static_cast<fixed>(u + int64_t{from} * du);
    for (int k = from; k <= to; ++k, column += du) {
        const uint16_t c = row[column >> kFixedShift];
        if (c != kMask) {
            out[k] = c;
        }
    }
}

void drawPivotedSprite(BITMAP* dst, BITMAP* sprite, int x, int y, int cx, int cy, fixed angle, fixed scale,
                       bool vFlip) {
    if (!drawsLikeLibrary(dst, sprite) || dst->vtable->pivot_scaled_sprite_flip != _pivot_scaled_sprite_flip) {
        if (vFlip) {
            pivot_scaled_sprite_v_flip(dst, sprite, x, y, cx, cy, angle, scale);
        } else {
            pivot_scaled_sprite(dst, sprite, x, y, cx, cy, angle, scale);
        }
        return;
    }
    fixed xs[4];
    fixed ys[4];
    _rotate_scale_flip_coordinates(toFixed(sprite->w), toFixed(sprite->h), toFixed(x), toFixed(y), toFixed(cx),
                                   toFixed(cy), angle, scale, scale, FALSE, vFlip, xs, ys);
    _parallelogram_map(dst, sprite, xs, ys, scaledScanline, FALSE);
}
