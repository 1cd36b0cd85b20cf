// Image: an RGB picture in memory whose magenta pixels are transparent, saved as a 24-bit BMP.
#ifndef KICKABOUT_ASSETGEN_IMAGE_H
#define KICKABOUT_ASSETGEN_IMAGE_H

#include <string>
#include <vector>

struct Colour {
    int r;
    int g;
    int b;

    bool operator==(const Colour& other) const;
    bool operator!=(const Colour& other) const;
};

// The library's mask colour: pixels of this colour are not drawn.
constexpr Colour kClear{255, 0, 255};

Colour mixColours(Colour from, Colour to, double amount);
Colour shadeColour(Colour colour, double factor);

class Image {
public:
    Image(int width, int height, Colour fill = kClear);

    int width() const;
    int height() const;
    bool contains(int x, int y) const;
    Colour at(int x, int y) const;
    bool isClear(int x, int y) const;
    void set(int x, int y, Colour colour);
    void blend(int x, int y, Colour colour, double alpha);
    void fillRect(int left, int top, int width, int height, Colour colour);
    // Copies the opaque pixels of picture with its top-left corner at (left, top).
    void paste(const Image& picture, int left, int top);
    Image enlarged(int factor) const;
    // The smallest part of the picture that holds all its opaque pixels.
    Image trimmed() const;
    Image mirrored() const;
    // Surrounds the opaque pixels with a ring of the colour, thickness pixels wide.
    Image outlined(Colour colour, int thickness) const;
    bool save(const std::string& path) const;

private:
    int w;
    int h;
    std::vector<Colour> pixels;
};

// Text in the library's built-in 8-by-8 font, on a clear background.
Image textImage(const std::string& text, Colour colour);

#endif
