// ScreenLook: the backdrop, title, hints and lines of the screens, drawn with the library's font in the menu picture's colours.
#include "modes/ScreenLook.h"

#include <algorithm>
#include <functional>

#include "render/ShadowedText.h"

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// The menu picture's panel, border, outline, title and hint colours.
constexpr Rgb kPanelTop{26, 40, 92};
constexpr Rgb kPanelBottom{10, 16, 40};
constexpr Rgb kGold{236, 196, 64};
constexpr Rgb kOutline{16, 12, 24};
constexpr Rgb kTitleGoldTop{255, 240, 120};
constexpr Rgb kTitleGoldBottom{244, 132, 28};
constexpr Rgb kHintInk{196, 204, 222};
constexpr Rgb kWarning{255, 96, 96};
constexpr Rgb kChosen{58, 88, 176};
constexpr Rgb kRedSide{255, 112, 96};
constexpr Rgb kBlueSide{124, 176, 255};

// The panel's dark rim, then its gold border, as wide as the menu's.
constexpr int kRim = 2;
constexpr int kBorder = 3;
// The title: its top, how much larger than the font, its outline's width and its shadow's offset.
constexpr int kTitleTop = 18;
constexpr int kTitleEnlargement = 3;
constexpr int kTitleOutline = 1;
constexpr int kTitleShadow = 3;
// The gold rules under the title and over the hints, as far in from the sides as the menu's.
constexpr int kTitleRuleY = kContentTop - 16;
constexpr int kHintsRuleY = kHintsTop + 8;
constexpr int kHintsY = kHintsRuleY + 14;
constexpr int kRuleInset = 28;
constexpr int kRuleHeight = 2;
// The chosen row's bar reaches this far around its text.
constexpr int kChosenPad = 3;

int colourOf(BITMAP* frame, const Rgb& rgb) {
    return makecol_depth(bitmap_color_depth(frame), rgb.r, rgb.g, rgb.b);
}

int mixed(BITMAP* frame, const Rgb& from, const Rgb& to, double part) {
    const auto mix = [part](int a, int b) { return static_cast<int>(a + (b - a) * part + 0.5); };
    return colourOf(frame, {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)});
}

void drawRule(BITMAP* frame, int y) {
    rectfill(frame, kRuleInset, y, frame->w - 1 - kRuleInset, y + kRuleHeight - 1, colourOf(frame, kGold));
}

// Each pixel of the word's glyphs as a square kTitleEnlargement wide, grown by `grow` on every side and
// moved by `offset`; `colourOfRow` gives the colour of a row of the squares from the title's top.
void drawGlyphSquares(BITMAP* frame, BITMAP* word, int left, int top, int grow, int offset,
                      const std::function<int(int)>& colourOfRow) {
    const int size = kTitleEnlargement + 2 * grow;
    for (int y = 0; y < word->h; ++y) {
        for (int x = 0; x < word->w; ++x) {
            if (getpixel(word, x, y) == bitmap_mask_color(word)) {
                continue;
            }
            const int x0 = left + x * kTitleEnlargement + offset - grow;
            const int y0 = top + y * kTitleEnlargement + offset - grow;
            for (int row = 0; row < size; ++row) {
                hline(frame, x0, y0 + row, x0 + size - 1, colourOfRow(y0 + row - top));
            }
        }
    }
}

}  // namespace

int inkColour(BITMAP* frame) {
    return colourOf(frame, {kInkGrey, kInkGrey, kInkGrey});
}

int quietColour(BITMAP* frame) {
    return colourOf(frame, kHintInk);
}

int askingColour(BITMAP* frame) {
    return colourOf(frame, kGold);
}

int warningColour(BITMAP* frame) {
    return colourOf(frame, kWarning);
}

int chosenColour(BITMAP* frame) {
    return colourOf(frame, kChosen);
}

int redSideColour(BITMAP* frame) {
    return colourOf(frame, kRedSide);
}

int blueSideColour(BITMAP* frame) {
    return colourOf(frame, kBlueSide);
}

void drawBackdrop(BITMAP* frame) {
    clear_to_color(frame, colourOf(frame, kOutline));
    rectfill(frame, kRim, kRim, frame->w - 1 - kRim, frame->h - 1 - kRim, colourOf(frame, kGold));
    const int inside = kRim + kBorder;
    for (int y = inside; y < frame->h - inside; ++y) {
        const double part = static_cast<double>(y - inside) / std::max(1, frame->h - 2 * inside - 1);
        hline(frame, inside, y, frame->w - 1 - inside, mixed(frame, kPanelTop, kPanelBottom, part));
    }
}

void drawTitle(BITMAP* frame, const std::string& title) {
    drawLargeText(frame, title, kTitleTop);
    drawRule(frame, kTitleRuleY);
}

void drawLargeText(BITMAP* frame, const std::string& title, int top) {
    BITMAP* const word = create_bitmap_ex(bitmap_color_depth(frame), std::max(1, text_length(font, title.c_str())),
                                          text_height(font));
    if (word != nullptr) {
        clear_to_color(word, bitmap_mask_color(word));
        textout_ex(word, font, title.c_str(), 0, 0, colourOf(frame, kTitleGoldTop), -1);
        const int left = frame->w / 2 - word->w * kTitleEnlargement / 2;
        const int outline = colourOf(frame, kOutline);
        const auto dark = [outline](int) { return outline; };
        const int height = word->h * kTitleEnlargement;
        const auto gold = [frame, height](int row) {
            return mixed(frame, kTitleGoldTop, kTitleGoldBottom, static_cast<double>(row) / (height - 1));
        };
        drawGlyphSquares(frame, word, left, top, kTitleOutline, kTitleShadow, dark);
        drawGlyphSquares(frame, word, left, top, kTitleOutline, 0, dark);
        drawGlyphSquares(frame, word, left, top, 0, 0, gold);
        destroy_bitmap(word);
    }
}

void drawHints(BITMAP* frame, const std::string& hints) {
    drawRule(frame, kHintsRuleY);
    drawCentredLine(frame, hints, kHintsY, quietColour(frame));
}

void drawNoticeBox(BITMAP* frame, const std::vector<std::string>& lines) {
    constexpr int kBoxCorner = 12;
    constexpr int kBoxPad = 6;
    constexpr int kLineStep = 12;
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, text_length(font, line.c_str()));
    }
    const int right = std::min(frame->w - 1 - kBoxCorner, kBoxCorner + widest + 2 * kBoxPad);
    const int bottom = kBoxCorner + static_cast<int>(lines.size()) * kLineStep - (kLineStep - text_height(font)) +
                       2 * kBoxPad;
    rectfill(frame, kBoxCorner, kBoxCorner, right, bottom, colourOf(frame, kPanelTop));
    rect(frame, kBoxCorner, kBoxCorner, right, bottom, colourOf(frame, kGold));
    int y = kBoxCorner + kBoxPad + 1;
    for (const std::string& line : lines) {
        drawLine(frame, line, kBoxCorner + kBoxPad + 1, y, right - kBoxCorner - 2 * kBoxPad, inkColour(frame));
        y += kLineStep;
    }
}

void drawLine(BITMAP* frame, const std::string& text, int x, int y, int width, int colour) {
    drawShadowedLine(frame, fittedToWidth(text, width), x, y, colour, colourOf(frame, {0, 0, 0}));
}

void drawCentredLine(BITMAP* frame, const std::string& text, int y, int colour) {
    const std::string shown = fittedToWidth(text, frame->w - 2 * kScreenMargin);
    drawLine(frame, shown, frame->w / 2 - text_length(font, shown.c_str()) / 2, y, frame->w, colour);
}

void drawChosenBar(BITMAP* frame, int left, int y, int right, int lines) {
    const int bottom = y + (lines - 1) * kRowStep + text_height(font) + kChosenPad - 1;
    rectfill(frame, left - kChosenPad, y - kChosenPad, right + kChosenPad, bottom, chosenColour(frame));
}
