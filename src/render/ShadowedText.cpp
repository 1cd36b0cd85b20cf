// Shadowed text: the two lines drawn into a strip with the mask colour around them, then copied as a sprite.
#include "render/ShadowedText.h"

#include <algorithm>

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

std::vector<std::string> wrappedToWidth(const std::string& text, int width, std::size_t mostLines) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size() && lines.size() + 1 < mostLines) {
        // The end of the last whole word from `at` on that still fits, or of the first word if none does.
        std::size_t end = at;
        for (std::size_t space = text.find(' ', at);; space = text.find(' ', space + 1)) {
            const std::size_t wordEnd = space == std::string::npos ? text.size() : space;
            if (end > at && text_length(font, text.substr(at, wordEnd - at).c_str()) > width) {
                break;
            }
            end = wordEnd;
            if (space == std::string::npos) {
                break;
            }
        }
        lines.push_back(text.substr(at, end - at));
        at = std::min(end + 1, text.size());
    }
    if (at < text.size() || lines.empty()) {
        lines.push_back(text.substr(at));
    }
    return lines;
}
