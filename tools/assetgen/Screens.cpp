// Screens: framed panels with the title, the menu's entries and their controls, and the winner's banner.
#include "Screens.h"

#include <algorithm>
#include <string>

#include "Figure.h"
#include "Props.h"
#include "render/PictureLayout.h"
#include "input/KeyBindings.h"
#include "modes/MenuHints.h"
#include "render/MenuEntries.h"

// The label of an entry lies beside the figures' bodies, below the row at which they are hung, and
// its hint below the label.
static constexpr int kLabelDrop = 36;
static constexpr int kHintDrop = kMenuHintDrop;
// The menu sits between the red figure and the cursor on the entry rows of the 800-pixel frame, and
// ends this far below the last entry's hint.
static constexpr int kMenuWidth = kMenuPictureWidth;
static constexpr int kMenuBottomMargin = 24;
// The loop in menuPicture counts entries up to kMenuEntries itself, so this is the top of the last
// hint plus the margin. The hint's own 8 rows lie within the margin, which leaves 16 of its 24
// rows free.
static constexpr int kMenuHeight = kMenuRowOffset + kMenuRowStep * kMenuEntries + kHintDrop + kMenuBottomMargin;
static constexpr int kResultWidth = 520;
static constexpr int kResultHeight = 230;
static constexpr int kCornerRadius = 10;

static constexpr Colour kInk{16, 12, 24};
static constexpr Colour kWhite{250, 250, 250};
static constexpr Colour kHintInk{kMenuHintInk[0], kMenuHintInk[1], kMenuHintInk[2]};
static constexpr Colour kGold{236, 196, 64};
static constexpr Colour kTitleTop{255, 240, 120};
static constexpr Colour kTitleBottom{244, 132, 28};

// The fill runs from top in the first row to bottom in the last. The initialisers below rely on
// this field order.
struct PanelStyle {
    Colour top;
    Colour bottom;
    Colour border;
};

// The colour of an entry's label.
static Colour inkColour(EntryInk ink) {
    // There is no default case, so a compiler can warn when an ink is added without a colour;
    // Plain leaves the switch and takes the white below.
    switch (ink) {
    case EntryInk::Red:
        return {255, 112, 96};
    case EntryInk::Blue:
        return {124, 176, 255};
    case EntryInk::Screen:
        return kGold;
    case EntryInk::Plain:
        break;
    }
    return kWhite;
}

// Moves the pixel to the nearest point of the rectangle inset by the radius and measures the
// distance to it. Along the straight edges one difference is zero and the other at most 10, so
// only corners can fail. Near the top left the centre is (10, 10): pixel (3, 3) gives 49 + 49 = 98
// and is inside, (3, 2) gives 49 + 64 = 113 and is outside.
static bool outsideRoundedCorner(int x, int y, int width, int height) {
    const int cx = (x < kCornerRadius) ? kCornerRadius : (x >= width - kCornerRadius ? width - 1 - kCornerRadius : x);
    const int cy = (y < kCornerRadius) ? kCornerRadius : (y >= height - kCornerRadius ? height - 1 - kCornerRadius : y);
    const int dx = x - cx;
    const int dy = y - cy;
    return dx * dx + dy * dy > kCornerRadius * kCornerRadius;
}

// A rounded panel: a dark rim, a coloured border and a fill that darkens downwards.
static Image panel(int width, int height, const PanelStyle& style) {
    static constexpr int kRim = 2;
    static constexpr int kBorder = 3;
    Image picture(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour; the height must be
        // at least 2.
        const Colour fill = mixColours(style.top, style.bottom, static_cast<double>(y) / (height - 1));
        for (int x = 0; x < width; ++x) {
            // The picture starts out clear, so a skipped pixel stays transparent and the corner is
            // cut away.
            if (outsideRoundedCorner(x, y, width, height)) {
                continue;
            }
            // Distance to the nearest side, 0 on the outermost pixels. On a straight side 0 and 1
            // are rim, 2 to 4 border, and 5 onwards fill.
            const int edge = std::min(std::min(x, y), std::min(width - 1 - x, height - 1 - y));
            // The layers are tested from the outside in, and the first match wins. Each inner
            // layer repeats the corner test on a rectangle shrunk by the layers around it, with
            // coordinates shifted to match, so the bands follow the curve.
            if (edge < kRim || outsideRoundedCorner(x - kRim, y - kRim, width - 2 * kRim, height - 2 * kRim)) {
                picture.set(x, y, kInk);
            } else if (edge < kRim + kBorder ||
                       outsideRoundedCorner(x - kRim - kBorder, y - kRim - kBorder, width - 2 * (kRim + kBorder),
                                            height - 2 * (kRim + kBorder))) {
                picture.set(x, y, style.border);
            } else {
                picture.set(x, y, fill);
            }
        }
    }
    return picture;
}

// Text in the library's font, enlarged, shaded from top to bottom and outlined.
static Image bigText(const std::string& text, int scale, Colour top, Colour bottom, int outline) {
    // White serves only as a mask, since each opaque pixel is recoloured below. Enlarging comes
    // before shading so that the gradient has a step for each enlarged row instead of one for each
    // row of the small font.
    Image letters = textImage(text, kWhite).enlarged(scale);
    for (int y = 0; y < letters.height(); ++y) {
        const Colour c = mixColours(top, bottom, static_cast<double>(y) / (letters.height() - 1));
        for (int x = 0; x < letters.width(); ++x) {
            if (!letters.isClear(x, y)) {
                letters.set(x, y, c);
            }
        }
    }
    // The outline is added after the shading; added earlier, its pixels would be opaque too and
    // would take the gradient.
    return outline > 0 ? letters.outlined(kInk, outline) : letters;
}

static void pasteCentred(Image& onto, const Image& picture, int centreX, int top) {
    onto.paste(picture, centreX - picture.width() / 2, top);
}

// A title with a drop shadow below and to the right.
static void pasteWithShadow(Image& onto, const Image& picture, int centreX, int top, int offset) {
    // The shadow is the picture's own silhouette, outline included. It is pasted first so that the
    // picture covers it except where the offset lets it show.
    Image shadow = picture;
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            if (!shadow.isClear(x, y)) {
                shadow.set(x, y, kInk);
            }
        }
    }
    pasteCentred(onto, shadow, centreX + offset, top + offset);
    pasteCentred(onto, picture, centreX, top);
}

static void divider(Image& onto, int row, Colour colour) {
    static constexpr int kMargin = 28;
    onto.fillRect(kMargin, row, onto.width() - 2 * kMargin, 2, colour);
}

Image menuPicture() {
    Image menu = panel(kMenuWidth, kMenuHeight, {{26, 40, 92}, {10, 16, 40}, kGold});
    const int middle = kMenuWidth / 2;
    pasteWithShadow(menu, bigText("KICKABOUT", 5, kTitleTop, kTitleBottom, 2), middle, 22, 3);
    // Trimming makes ball.width() the width of the visible ball, so the gaps of 10 pixels beside
    // the subtitle are measured from its edge.
    const Image ball = ballPicture().trimmed().enlarged(2);
    const Image subtitle = bigText("ARCADE FOOTBALL", 2, kWhite, {200, 210, 230}, 1);
    pasteCentred(menu, subtitle, middle, 84);
    // Both balls are placed from the subtitle's measured width, so they keep their distance if its
    // text changes.
    menu.paste(ball, middle - subtitle.width() / 2 - ball.width() - 10, 84);
    menu.paste(ball, middle + subtitle.width() / 2 + 10, 84);
    divider(menu, 116, kGold);
    pasteCentred(menu, textImage("Up and Down to choose, Enter to play", kHintInk), middle, 130);
    pasteCentred(menu, textImage("Esc leaves a match for this menu", kHintInk), middle, 146);
    pasteCentred(menu, textImage("P pause, M sound, F11 full screen", kHintInk), middle, 162);
    for (int entry = kFirstEntry; entry <= kMenuEntries; ++entry) {
        const MenuEntry& text = menuEntry(entry);
        const Colour colour = inkColour(text.ink);
        // Must use the same offset and step as kMenuHeight, or the last entries would not fit the
        // panel.
        const int row = kMenuRowOffset + kMenuRowStep * entry;
        pasteCentred(menu, bigText(text.label, 2, colour, shadeColour(colour, 0.8), 1), middle, row + kLabelDrop - 1);
        // The hints are painted with the default keys, so the picture is the same whatever keys a
        // player has chosen.
        pasteCentred(menu, textImage(menuHint(entry, defaultKeyBindings()), kHintInk), middle, row + kHintDrop);
    }
    return menu;
}

// Both results share this layout. The letters shade from light at the top to ink at the bottom,
// and style colours only the panel.
static Image resultPicture(const std::string& side, const Kit& kit, const PanelStyle& style, Colour light, Colour ink) {
    Image result = panel(kResultWidth, kResultHeight, style);
    const int middle = kResultWidth / 2;
    const Image hero = celebratingFigure(kit).trimmed().enlarged(2);
    static constexpr int kHeroMargin = 26;
    // Measured up from the bottom edge, so the trimmed figure's last row is 205 of 230 whatever
    // its height.
    const int heroTop = kResultHeight - 24 - hero.height();
    result.paste(hero, kHeroMargin, heroTop);
    // The mirrored figure has the same width, so both stand 26 pixels from their side of the
    // panel.
    result.paste(hero.mirrored(), kResultWidth - kHeroMargin - hero.width(), heroTop);
    pasteWithShadow(result, bigText(side, 6, light, ink, 2), middle, 30, 3);
    pasteWithShadow(result, bigText("WINS!", 6, light, ink, 2), middle, 96, 3);
    pasteCentred(result, textImage("Press Esc for the menu", kWhite), middle, kResultHeight - 30);
    return result;
}

Image redWinsPicture() {
    return resultPicture("RED", redKit(), {{150, 24, 24}, {70, 8, 12}, kGold}, {255, 214, 200}, {240, 52, 40});
}

Image blueWinsPicture() {
    return resultPicture("BLUE", blueKit(), {{28, 64, 170}, {10, 22, 70}, kGold}, {210, 230, 255}, {60, 130, 255});
}
