// Image: pixel access, masked pasting, text from the library's font and saving through the library.
#include "Image.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>

// An Image is a row-by-row array of colours in which one colour, kClear, stands for an empty
// pixel. Drawing goes through set, which drops points outside, so shapes may overlap the edges
// freely. The methods that enlarge, trim, mirror or outline return a new picture and leave their
// source alone. Allegro bitmaps serve only as a bridge, for writing files and for reading text
// drawn in the library's font.
static constexpr int kTrueColourDepth = 24;

bool Colour::operator==(const Colour& other) const {
    return r == other.r && g == other.g && b == other.b;
}

bool Colour::operator!=(const Colour& other) const {
    return !(*this == other);
}

// Rounds before clamping, so overshooting results stay within 0 to 255.
static int channel(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

Colour mixColours(Colour from, Colour to, double amount) {
    return {channel(from.r + (to.r - from.r) * amount), channel(from.g + (to.g - from.g) * amount),
            channel(from.b + (to.b - from.b) * amount)};
}

Colour shadeColour(Colour colour, double factor) {
    return {channel(colour.r * factor), channel(colour.g * factor), channel(colour.b * factor)};
}

Image::Image(int width, int height, Colour fill) : w(width), h(height), pixels(width * height, fill) {}

int Image::width() const {
    return w;
}

int Image::height() const {
    return h;
}

bool Image::contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < w && y < h;
}

// There is no bounds check here, so callers must pass a point inside the picture.
Colour Image::at(int x, int y) const {
    return pixels[y * w + x];
}

// Points outside count as clear, which lets neighbour tests run past the edge; contains must come
// first, because at would read outside the array.
bool Image::isClear(int x, int y) const {
    return !contains(x, y) || at(x, y) == kClear;
}

void Image::set(int x, int y, Colour colour) {
    if (contains(x, y)) {
        pixels[y * w + x] = colour;
    }
}

// Blending over a clear pixel mixes in kClear itself as if it were an ordinary colour. An alpha
// above 1 acts as 1.
void Image::blend(int x, int y, Colour colour, double alpha) {
    if (contains(x, y) && alpha > 0.0) {
        set(x, y, mixColours(at(x, y), colour, std::min(alpha, 1.0)));
    }
}

void Image::fillRect(int left, int top, int width, int height, Colour colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            set(x, y, colour);
        }
    }
}

// Offsets may be negative, and whatever falls outside is cut off. A pixel painted in kClear counts
// as a hole and is not copied.
void Image::paste(const Image& picture, int left, int top) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!picture.isClear(x, y)) {
                set(left + x, top + y, picture.at(x, y));
            }
        }
    }
}

Image Image::enlarged(int factor) const {
    Image big(w * factor, h * factor);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            big.set(x, y, at(x / factor, y / factor));
        }
    }
    return big;
}

Image Image::trimmed() const {
    // The bounds start inside out, so the first painted pixel sets all four, and right stays -1 if
    // there is none.
    int left = w;
    int top = h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isClear(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        // A wholly clear picture becomes a single clear pixel, so the result never has a zero
        // size.
        return Image(1, 1);
    }
    Image part(right - left + 1, bottom - top + 1);
    // Negative offsets move the painted area's corner to (0, 0).
    part.paste(*this, -left, -top);
    return part;
}

Image Image::mirrored() const {
    Image flipped(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            flipped.set(w - 1 - x, y, at(x, y));
        }
    }
    return flipped;
}

Image Image::outlined(Colour colour, int thickness) const {
    // The result grows by the thickness on each side, so the outline has room even where the
    // picture touches its edge.
    Image result(w + 2 * thickness, h + 2 * thickness);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy) {
                for (int dx = -thickness; dx <= thickness && !near; ++dx) {
                    // The extra 1 rounds the corners: thickness 1 accepts the full 3 by 3 block,
                    // while thickness 2 drops just the four corners of its 5 by 5 block.
                    near = std::abs(dx) + std::abs(dy) <= thickness + 1 &&
                           !isClear(x - thickness + dx, y - thickness + dy);
                }
            }
            if (near) {
                result.set(x, y, colour);
            }
        }
    }
    // Pasted last, since the loop also coloured the pixels under the picture itself.
    result.paste(*this, thickness, thickness);
    return result;
}

bool Image::save(const std::string& path) const {
    BITMAP* bitmap = create_bitmap_ex(kTrueColourDepth, w, h);
    if (bitmap == nullptr) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = at(x, y);
            putpixel(bitmap, x, y, makecol_depth(kTrueColourDepth, c.r, c.g, c.b));
        }
    }
    PALETTE unusedPalette = {};
    // Allegro picks the file format from the path's extension and returns 0 on success.
    const bool saved = save_bitmap(path.c_str(), bitmap, unusedPalette) == 0;
    destroy_bitmap(bitmap);
    return saved;
}

Image textImage(const std::string& text, Colour colour) {
    // Empty text has no length, and the minimum of 1 keeps the bitmap from having zero width.
    const int width = std::max(1, text_length(font, text.c_str()));
    const int height = text_height(font);
    BITMAP* bitmap = create_bitmap_ex(kTrueColourDepth, width, height);
    // A new bitmap's contents are undefined, so it is filled with kClear first. At 24 bits the
    // channels come back unchanged, and the background still compares equal to kClear when read.
    clear_to_color(bitmap, makecol_depth(kTrueColourDepth, kClear.r, kClear.g, kClear.b));
    // The background of -1 draws the glyphs alone and leaves the clear pixels around them.
    textout_ex(bitmap, font, text.c_str(), 0, 0, makecol_depth(kTrueColourDepth, colour.r, colour.g, colour.b), -1);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int pixel = getpixel(bitmap, x, y);
            image.set(x, y, {getr_depth(kTrueColourDepth, pixel), getg_depth(kTrueColourDepth, pixel),
                             getb_depth(kTrueColourDepth, pixel)});
        }
    }
    destroy_bitmap(bitmap);
    return image;
}
