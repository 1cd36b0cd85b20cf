// Shadowed text: the two lines drawn into a strip with the mask colour around them, then copied as a sprite.
#include "render/ShadowedText.h"

#include "render/SpriteBlits.h"

// The shadow lies this far right of and below the text.
static constexpr int kShadowOffset = 1;

void drawShadowedLine(BITMAP* dst, const std::string& text, int x, int y, int colour, int shadow) {
    textout_ex(dst, font, text.c_str(), x + kShadowOffset, y + kShadowOffset, shadow, -1);
    textout_ex(dst, font, text.c_str(), x, y, colour, -1);
}

ShadowedText::~ShadowedText() {
    if (strip != nullptr) {
        destroy_bitmap(strip);
    }
}

bool ShadowedText::holds(BITMAP* dst, const std::string& newText, int newColour, int newShadow) const {
    return strip != nullptr && face == font && bitmap_color_depth(strip) == bitmap_color_depth(dst) &&
           colour == newColour && shadow == newShadow && text == newText;
}

void ShadowedText::render(BITMAP* dst, const std::string& newText, int newColour, int newShadow) {
    if (strip != nullptr) {
        destroy_bitmap(strip);
    }
    strip = create_bitmap_ex(bitmap_color_depth(dst), text_length(font, newText.c_str()) + kShadowOffset,
                             text_height(font) + kShadowOffset);
    clear_to_color(strip, bitmap_mask_color(strip));
    drawShadowedLine(strip, newText, 0, 0, newColour, newShadow);
    text = newText;
    colour = newColour;
    shadow = newShadow;
    face = font;
}

void ShadowedText::draw(BITMAP* dst, const std::string& newText, int x, int y, int newColour, int newShadow) {
    // A line in the mask colour would vanish from the strip.
    const int mask = bitmap_mask_color(dst);
    if (libraryDrawing() || newColour == mask || newShadow == mask) {
        drawShadowedLine(dst, newText, x, y, newColour, newShadow);
        return;
    }
    if (!holds(dst, newText, newColour, newShadow)) {
        render(dst, newText, newColour, newShadow);
    }
    drawMaskedSprite(dst, strip, x, y);
}

std::string shortenedInTheMiddle(const std::string& text, std::size_t longest) {
    static const std::string kCut = "...";
    if (text.size() <= longest || longest <= kCut.size()) {
        return text.substr(0, longest);
    }
    const std::size_t kept = longest - kCut.size();
    return text.substr(0, kept / 2) + kCut + text.substr(text.size() - (kept - kept / 2));
}

std::string fittedToWidth(const std::string& text, int width) {
    if (text_length(font, text.c_str()) <= width) {
        return text;
    }
    // One character more keeps one more at the start or at the end, so the width grows with the
    // length: the longest that fits is found by halving between one that fits and one too wide.
    std::size_t fits = 0;
    std::size_t tooWide = text.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (text_length(font, shortenedInTheMiddle(text, middle).c_str()) <= width) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return shortenedInTheMiddle(text, fits);
}
