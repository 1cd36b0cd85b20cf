// Sprite blits: masked, mirrored and scaled rows copied eight pixels at a time where the processor allows.
#include "render/SpriteBlits.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static constexpr int kDepth = 16;
static constexpr uint16_t kMask = MASK_COLOR_16;
static constexpr int kFixedShift = 16;
static constexpr int kFixedOne = 1 << kFixedShift;
#if defined(__SSE2__)
static constexpr int kLanes = 8;
static constexpr int kAllLanes = 0xFFFF;
static constexpr int kBlock = 4 * kLanes;
#endif

static bool libraryOnly = false;

void setLibraryDrawing(bool on) {
    libraryOnly = on;
}

bool libraryDrawing() {
    return libraryOnly;
}

// Farther than this from the window's origin no picture of the game reaches back into it.
static constexpr double kFarOffScreen = 1 << 14;

int screenPixel(double v) {
    if (v < -kFarOffScreen) {
        return static_cast<int>(-kFarOffScreen);
    }
    if (v > kFarOffScreen) {
        return static_cast<int>(kFarOffScreen);
    }
    return static_cast<int>(v);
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

// Writes the eight pixels to `out` except where `holes` marks the mask colour.
[[gnu::always_inline]] static inline void put8(uint16_t* out, __m128i pixels, __m128i holes) {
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

static void put8(uint16_t* out, __m128i pixels) {
    put8(out, pixels, _mm_cmpeq_epi16(pixels, maskLanes()));
}

// Thirty-two pixels at once, so that a stretch with no hole, or nothing but holes, costs one test.
[[gnu::always_inline]] static inline void put32(uint16_t* out, __m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i holesA = _mm_cmpeq_epi16(a, maskLanes());
    const __m128i holesB = _mm_cmpeq_epi16(b, maskLanes());
    const __m128i holesC = _mm_cmpeq_epi16(c, maskLanes());
    const __m128i holesD = _mm_cmpeq_epi16(d, maskLanes());
    const __m128i anyHole = _mm_or_si128(_mm_or_si128(holesA, holesB), _mm_or_si128(holesC, holesD));
    __m128i* const at = reinterpret_cast<__m128i*>(out);
    if (_mm_movemask_epi8(anyHole) == 0) {
        _mm_storeu_si128(at, a);
        _mm_storeu_si128(at + 1, b);
        _mm_storeu_si128(at + 2, c);
        _mm_storeu_si128(at + 3, d);
        return;
    }
    const __m128i allHoles = _mm_and_si128(_mm_and_si128(holesA, holesB), _mm_and_si128(holesC, holesD));
    if (_mm_movemask_epi8(allHoles) == kAllLanes) {
        return;
    }
    put8(out, a, holesA);
    put8(out + kLanes, b, holesB);
    put8(out + 2 * kLanes, c, holesC);
    put8(out + 3 * kLanes, d, holesD);
}
#endif

static void maskedRow(uint16_t* out, const uint16_t* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + kBlock <= n; i += kBlock) {
        put32(out + i, load8(in + i), load8(in + i + kLanes), load8(in + i + 2 * kLanes), load8(in + i + 3 * kLanes));
    }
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
    int end = n;
#if defined(__SSE2__)
    // The eight pixels that land on out[i] to out[i + 7], in the order they land.
    const auto landing = [lastIn](int i) { return reversed8(load8(lastIn - i - (kLanes - 1))); };
    for (; end >= kBlock; end -= kBlock) {
        const int i = end - kBlock;
        put32(out + i, landing(i), landing(i + kLanes), landing(i + 2 * kLanes), landing(i + 3 * kLanes));
    }
    for (; end >= kLanes; end -= kLanes) {
        put8(out + end - kLanes, landing(end - kLanes));
    }
#endif
    for (int i = 0; i < end; ++i) {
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

static bool opaqueSpanByPixel(const uint16_t* row, int w, Span* span) {
    int first = 0;
    while (first < w && row[first] == kMask) {
        ++first;
    }
    if (first == w) {
        return false;
    }
    int last = w - 1;
    while (row[last] == kMask) {
        --last;
    }
    span->first = first;
    span->last = last;
    return true;
}

#if defined(__SSE2__)
static constexpr int kWordBits = 64;
// Rows up to this wide are read sixteen pixels at a time into two words of bits.
static constexpr int kWideRow = 2 * kWordBits;
static constexpr int kPair = 2 * kLanes;
static constexpr unsigned kPairBits = 0xFFFF;
static constexpr unsigned kLaneBits = 0xFF;

// One bit for each of `count` pixels, eight or sixteen, that is not the mask colour.
static unsigned shownBits(const uint16_t* p, int count) {
    const __m128i low = _mm_cmpeq_epi16(load8(p), maskLanes());
    const __m128i high = count > kLanes ? _mm_cmpeq_epi16(load8(p + kLanes), maskLanes()) : _mm_setzero_si128();
    const unsigned holes = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    return ~holes & (count > kLanes ? kPairBits : kLaneBits);
}

// Sets `bits` into the pair of words at pixel `at`, keeping both words in registers.
static void placeBits(uint64_t bits, int at, uint64_t* low, uint64_t* high) {
    const uint64_t placed = bits << (at % kWordBits);
    if (at < kWordBits) {
        *low |= placed;
    } else {
        *high |= placed;
    }
}

static bool opaqueSpanByVector(const uint16_t* row, int w, Span* span) {
    uint64_t low = 0;
    uint64_t high = 0;
    int i = 0;
    for (; i + kPair <= w; i += kPair) {
        placeBits(shownBits(row + i, kPair), i, &low, &high);
    }
    if (i + kLanes <= w) {
        placeBits(shownBits(row + i, kLanes), i, &low, &high);
        i += kLanes;
    }
    for (; i < w; ++i) {
        placeBits(row[i] != kMask, i, &low, &high);
    }
    if (low == 0 && high == 0) {
        return false;
    }
    span->first = low != 0 ? __builtin_ctzll(low) : kWordBits + __builtin_ctzll(high);
    span->last = high != 0 ? 2 * kWordBits - 1 - __builtin_clzll(high) : kWordBits - 1 - __builtin_clzll(low);
    return true;
}
#endif

static bool opaqueSpan(const uint16_t* row, int w, Span* span) {
#if defined(__SSE2__)
    if (w <= kWideRow) {
        return opaqueSpanByVector(row, w, span);
    }
#endif
    return opaqueSpanByPixel(row, w, span);
}

static int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

static int ceilDiv(int a, int b) {
    return -floorDiv(-a, b);
}

// The steps k of a scanline whose source column (u + k * du) >> 16 lies within the span.
static bool stepsShowing(fixed u, fixed du, const Span& span, int* firstStep, int* lastStep) {
    const fixed low = span.first * kFixedOne - u;
    const fixed high = span.last * kFixedOne + (kFixedOne - 1) - u;
    if (du == 0) {
        *firstStep = 0;
        *lastStep = low <= 0 && high >= 0 ? INT_MAX : -1;
    } else if (du > 0) {
        *firstStep = ceilDiv(low, du);
        *lastStep = floorDiv(high, du);
    } else {
        *firstStep = ceilDiv(high, du);
        *lastStep = floorDiv(low, du);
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
    if (!opaqueSpan(row, spr->w, &span)) {
        return;
    }
    int from = 0;
    int to = 0;
    if (!stepsShowing(u, du, span, &from, &to)) {
        return;
    }
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    fixed column = u + from * du;
    for (int k = from; k <= to; ++k, column += du) {
        const uint16_t c = row[column >> kFixedShift];
        out[k] = c == kMask ? out[k] : c;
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
