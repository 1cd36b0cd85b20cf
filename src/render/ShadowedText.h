// Shadowed text: a line of text over a copy of itself one pixel lower right, kept drawn while it stays the same.
#ifndef KICKABOUT_RENDER_SHADOWEDTEXT_H
#define KICKABOUT_RENDER_SHADOWEDTEXT_H

#include <allegro.h>

#include <cstddef>
#include <string>
#include <vector>

// The grey of the score line, the pass marker, and every line of text the game writes over a frame.
constexpr int kInkGrey = 250;

class ShadowedText {
public:
    ShadowedText() = default;
    ~ShadowedText();
    ShadowedText(const ShadowedText&) = delete;
    ShadowedText& operator=(const ShadowedText&) = delete;

    // The pixels of textout_ex(dst, font, text, x + 1, y + 1, shadow, -1) followed by
    // textout_ex(dst, font, text, x, y, colour, -1). Both lines are drawn once into a strip of
    // their own, which is copied for as long as the text and colours stay the same.
    void draw(BITMAP* dst, const std::string& text, int x, int y, int colour, int shadow);

private:
    void render(BITMAP* dst, const std::string& newText, int newColour, int newShadow);
    bool holds(BITMAP* dst, const std::string& newText, int newColour, int newShadow) const;

    BITMAP* strip = nullptr;
    std::string text;
    int colour = 0;
    int shadow = 0;
    const FONT* face = nullptr;
};
// The same drawn straight onto `dst`, kept nowhere: for lines that change from frame to frame.
void drawShadowedLine(BITMAP* dst, const std::string& text, int x, int y, int colour, int shadow);

// The text cut in the middle to at most `longest` characters, "..." where the cut is: a long path or
// address keeps its start and its end.
std::string shortenedInTheMiddle(const std::string& text, std::size_t longest);

// A line of text keeps this far from the frame's left and right edges.
constexpr int kTextMargin = 8;

// The text as wide as the library's font draws it in at most `width` pixels: whole when it fits,
// else shortened in the middle.
std::string fittedToWidth(const std::string& text, int width);

// The text broken between words into lines of at most `width` pixels in the library's font, at most
// `mostLines` of them (at least one): the last holds all that is left, and a word wider than `width`
// stands alone; fit each line to the width as it is drawn.
std::vector<std::string> wrappedToWidth(const std::string& text, int width, std::size_t mostLines);

#endif
