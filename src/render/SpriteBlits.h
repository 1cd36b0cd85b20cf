// Sprite blits: the library's sprite draws onto 16-bit memory bitmaps, the same pixels a row at a time.
#ifndef KICKABOUT_RENDER_SPRITEBLITS_H
#define KICKABOUT_RENDER_SPRITEBLITS_H

#include <allegro.h>

// Each draw leaves exactly the pixels of the library call it names. Onto a 16-bit memory bitmap
// with clipping on, from a 16-bit memory picture, it copies whole rows with the mask colour skipped;
// anywhere else, or while library drawing is on, it makes the library call itself.

// draw_sprite(dst, sprite, x, y).
void drawMaskedSprite(BITMAP* dst, BITMAP* sprite, int x, int y);

// draw_sprite_h_flip(dst, sprite, x, y).
void drawMirroredSprite(BITMAP* dst, BITMAP* sprite, int x, int y);

// pivot_scaled_sprite(dst, sprite, x, y, cx, cy, angle, scale), or with vFlip
// pivot_scaled_sprite_v_flip. The library still places every scanline; only the
// scanlines themselves are copied here.
void drawPivotedSprite(BITMAP* dst, BITMAP* sprite, int x, int y, int cx, int cy, fixed angle, fixed scale,
                       bool vFlip);

// The whole pixel of a screen position, truncated towards zero. A position farther beyond the
// window than any picture reaches (a ball put there by a click far outside it) stops at that
// distance, so that it stays inside int and the library's fixed-point range and draws nothing.
int screenPixel(double v);

// With library drawing on, every draw above is the plain library call: the benchmark measures
// both ways and the tests compare them.
void setLibraryDrawing(bool on);
bool libraryDrawing();

#endif
