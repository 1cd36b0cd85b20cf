// Sprite blits: every draw leaves the very pixels of the library call it stands for.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render/SpriteBlits.h"

namespace {

constexpr int kCanvasW = 120;
constexpr int kCanvasH = 90;
constexpr int kDepth = 16;

// A small generator of its own, so that the tests leave the game's rand() sequence alone.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }

private:
    uint32_t state;
};

// Random colours with holes of the mask colour: a clear border one pixel wide, clear runs
// inside, and every `holeEvery`th pixel clear as well.
BITMAP* holedPicture(int w, int h, uint32_t seed, int depth = kDepth, unsigned holeEvery = 5) {
    BITMAP* const b = create_bitmap_ex(depth, w, h);
    Noise noise(seed);
    const int mask = bitmap_mask_color(b);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool run = (x / 3 + y) % 7 == 0;
            const uint32_t n = noise.next();
            const bool hole = n % holeEvery == 0;
            int colour = makecol_depth(depth, n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
            if (colour == mask) {
                colour = 0;
            }
            putpixel(b, x, y, border || run || hole ? mask : colour);
        }
    }
    return b;
}

// Two canvases with the same busy background, one for the library and one for the blits.
struct CanvasPair {
    BITMAP* library;
    BITMAP* blits;

    explicit CanvasPair(int depth = kDepth)
        : library(holedPicture(kCanvasW, kCanvasH, 99, depth, 1000)),
          blits(create_bitmap_ex(depth, kCanvasW, kCanvasH)) {
        blit(library, blits, 0, 0, 0, 0, kCanvasW, kCanvasH);
    }
    ~CanvasPair() {
        destroy_bitmap(library);
        destroy_bitmap(blits);
    }
    CanvasPair(const CanvasPair&) = delete;
    CanvasPair& operator=(const CanvasPair&) = delete;

    void clipBoth(int x1, int y1, int x2, int y2) {
        set_clip_rect(library, x1, y1, x2, y2);
        set_clip_rect(blits, x1, y1, x2, y2);
    }
};

// Empty when the two bitmaps hold the same pixels, else where they first differ.
std::string firstDifference(BITMAP* expected, BITMAP* actual) {
    const int rowBytes = expected->w * ((bitmap_color_depth(expected) + 7) / 8);
    for (int y = 0; y < expected->h; ++y) {
        if (std::memcmp(expected->line[y], actual->line[y], rowBytes) == 0) {
            continue;
        }
        for (int x = 0; x < expected->w; ++x) {
            if (getpixel(expected, x, y) != getpixel(actual, x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       std::to_string(getpixel(actual, x, y)) + ", the library drew " +
                       std::to_string(getpixel(expected, x, y));
            }
        }
    }
    return "";
}

struct Placement {
    int x;
    int y;
};

// Inside, over each edge and corner of the canvas, and wholly outside it.
const Placement kPlacements[] = {{10, 12}, {-5, 20}, {100, 30}, {40, -6}, {30, 80},
                                 {-9, -9}, {110, 85}, {-200, 10}, {10, 300}, {0, 0}};

struct Size {
    int w;
    int h;
};

// Widths below, at and across the eight and thirty-two pixels copied at once, the player frames'
// size, and a row too wide to be read into two words of bits.
const Size kSizes[] = {{1, 1}, {3, 7}, {8, 8}, {9, 4}, {17, 5}, {33, 21}, {88, 75}, {140, 6}};

using Draw = std::function<void(BITMAP* canvas, BITMAP* sprite)>;

// Draws with the library on one canvas and with the blit on the other, then compares them.
void expectSamePixels(CanvasPair& canvases, BITMAP* sprite, const Draw& library, const Draw& blits,
                      const std::string& what) {
    library(canvases.library, sprite);
    blits(canvases.blits, sprite);
    EXPECT_EQ(firstDifference(canvases.library, canvases.blits), "") << what;
}

struct DrawPair {
    const char* name;
    Draw library;
    Draw blits;
};

// Each blit beside the library call it stands for, drawing at (x, y); the pivoted one upright, about the
// sprite's (cx, cy), at `scale`.
std::vector<DrawPair> drawPairsAt(int x, int y, int cx, int cy, double scale) {
    return {
        {"masked", [=](BITMAP* c, BITMAP* s) { draw_sprite(c, s, x, y); },
         [=](BITMAP* c, BITMAP* s) { drawMaskedSprite(c, s, x, y); }},
        {"mirrored", [=](BITMAP* c, BITMAP* s) { draw_sprite_h_flip(c, s, x, y); },
         [=](BITMAP* c, BITMAP* s) { drawMirroredSprite(c, s, x, y); }},
        {"pivoted", [=](BITMAP* c, BITMAP* s) { pivot_scaled_sprite(c, s, x, y, cx, cy, 0, ftofix(scale)); },
         [=](BITMAP* c, BITMAP* s) { drawPivotedSprite(c, s, x, y, cx, cy, 0, ftofix(scale), false); }},
    };
}

void expectEachPairMatches(CanvasPair& canvases, BITMAP* sprite, const std::vector<DrawPair>& pairs,
                           const std::string& what) {
    for (const DrawPair& pair : pairs) {
        expectSamePixels(canvases, sprite, pair.library, pair.blits, pair.name + (" " + what));
    }
}

std::string placed(const Placement& at) {
    return "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

TEST(SpriteBlitsTest, DrawsMatchTheLibraryAtEverySizeAndPlacement) {
    uint32_t seed = 1;
    for (const Size& size : kSizes) {
        BITMAP* const sprite = holedPicture(size.w, size.h, seed++);
        for (const Placement& at : kPlacements) {
            CanvasPair canvases;
            expectEachPairMatches(canvases, sprite, drawPairsAt(at.x, at.y, size.w / 2, size.h - 1, 0.8),
                                  std::to_string(size.w) + "x" + std::to_string(size.h) + " " + placed(at));
        }
        destroy_bitmap(sprite);
    }
}

TEST(SpriteBlitsTest, DrawsKeepToAClippingRectangleSmallerThanTheCanvas) {
    BITMAP* const sprite = holedPicture(33, 21, 7);
    for (const Placement& at : kPlacements) {
        CanvasPair canvases;
        canvases.clipBoth(13, 9, 70, 50);
        expectEachPairMatches(canvases, sprite, drawPairsAt(at.x, at.y, 5, 7, 0.8), placed(at));
    }
    destroy_bitmap(sprite);
}

struct Turn {
    fixed angle;
    bool vFlip;
    const char* name;
};

// Upright and mirrored as the players are drawn, and two true rotations for the general rows.
const Turn kTurns[] = {{itofix(0), false, "upright"},
                       {ftofix(128.0), true, "flipped half turn"},
                       {itofix(0), true, "flipped"},
                       {itofix(37), false, "turned 37"},
                       {itofix(200), true, "flipped and turned 200"}};

void expectPivotMatches(BITMAP* sprite, int x, int y, int cx, int cy, const Turn& turn, fixed scale) {
    CanvasPair canvases;
    expectSamePixels(
        canvases, sprite,
        [&](BITMAP* c, BITMAP* s) {
            if (turn.vFlip) {
                pivot_scaled_sprite_v_flip(c, s, x, y, cx, cy, turn.angle, scale);
            } else {
                pivot_scaled_sprite(c, s, x, y, cx, cy, turn.angle, scale);
            }
        },
        [&](BITMAP* c, BITMAP* s) { drawPivotedSprite(c, s, x, y, cx, cy, turn.angle, scale, turn.vFlip); },
        std::string(turn.name) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") scale " +
            std::to_string(scale) + "/65536");
}

TEST(SpriteBlitsTest, PivotedDrawsMatchTheLibraryForEveryTurnSizeAndPlacement) {
    uint32_t seed = 50;
    for (const Size& size : kSizes) {
        BITMAP* const sprite = holedPicture(size.w, size.h, seed++);
        for (const Turn& turn : kTurns) {
            for (const Placement& at : kPlacements) {
                for (const double scale : {0.37, 0.5, 0.75, 0.9583333, 1.0, 1.6}) {
                    expectPivotMatches(sprite, at.x + 30, at.y + 20, size.w / 2, size.h - 1, turn, ftofix(scale));
                }
            }
        }
        destroy_bitmap(sprite);
    }
}

// The depth scales of the pitch run from 0.5 to 1.0; a fine sweep over them with a player-sized
// picture meets every way the library's rounding can fall at a scanline's ends.
TEST(SpriteBlitsTest, PivotedDrawsMatchTheLibraryOverASweepOfDepthScales) {
    BITMAP* const sprite = holedPicture(88, 75, 3, kDepth, 3);
    constexpr int kStep = 37;
    for (fixed scale = ftofix(0.5); scale <= ftofix(1.0); scale += kStep) {
        for (const Turn& turn : {kTurns[0], kTurns[1]}) {
            expectPivotMatches(sprite, 50 + scale % 7, 80 - scale % 5, 44, turn.vFlip ? 5 : 70, turn, scale);
            if (HasFailure()) {
                destroy_bitmap(sprite);
                return;
            }
        }
    }
    destroy_bitmap(sprite);
}

TEST(SpriteBlitsTest, BitmapsThatAreNotSixteenBitGoToTheLibrary) {
    for (const int depth : {8, 32}) {
        BITMAP* const sprite = holedPicture(17, 5, 11, depth);
        CanvasPair canvases(depth);
        expectEachPairMatches(canvases, sprite, drawPairsAt(4, 6, 8, 4, 0.7), std::to_string(depth) + "-bit");
        destroy_bitmap(sprite);
    }
}

}  // namespace
