// OnlineLook: the backdrop and text of the online screens, drawn with the library's font.
#include "screens/OnlineLook.h"

#include <algorithm>

#include "render/ShadowedText.h"

// Draws the shared parts of the online screens straight onto the frame and reads their menu keys.
// Each colour is made for the frame's own colour depth at the time of drawing, so nothing is kept
// between calls. Text goes through drawLine(), which shortens it to the room it has, except for
// the title, which is drawn small on a bitmap of its own and then enlarged.
static constexpr int kTitleEnlargement = 3;
static constexpr int kTitleTop = 60;
static constexpr int kStripeHeight = 40;
// The grass of the pitch, darkened so that text reads over it; alternate stripes as mown.
static constexpr int kGrass[2][3] = {{22, 64, 30}, {26, 74, 35}};
static constexpr int kBar[3] = {60, 120, 70};
static constexpr int kWarning[3] = {255, 96, 96};
static constexpr int kQuiet = 180;

static int colourOf(BITMAP* frame, const int (&rgb)[3]) {
    return makecol_depth(bitmap_color_depth(frame), rgb[0], rgb[1], rgb[2]);
}

int inkColour(BITMAP* frame) {
    return colourOf(frame, {kInkGrey, kInkGrey, kInkGrey});
}

int warningColour(BITMAP* frame) {
    return colourOf(frame, kWarning);
}

int quietColour(BITMAP* frame) {
    return colourOf(frame, {kQuiet, kQuiet, kQuiet});
}

// Reads the pressed flags and not the held ones, so no latch is kept here. Several answers can be
// true in one tick; the caller decides which comes first.
MenuKeys menuKeys(const Devices& devices) {
    MenuKeys keys;
    keys.up = devices.pressed[KEY_UP] || devices.stickUpPressed;
    keys.down = devices.pressed[KEY_DOWN] || devices.stickDownPressed;
    keys.choose = devices.pressed[KEY_ENTER] || devices.pressed[KEY_ENTER_PAD] || devices.buttonPressed[0];
    keys.back = devices.pressed[KEY_ESC] || devices.buttonPressed[1];
    return keys;
}

void drawBackdrop(BITMAP* frame) {
    for (int top = 0; top < frame->h; top += kStripeHeight) {
        rectfill(frame, 0, top, frame->w - 1, top + kStripeHeight - 1, colourOf(frame, kGrass[top / kStripeHeight % 2]));
    }
}

void drawTitle(BITMAP* frame, const std::string& title) {
    const int depth = bitmap_color_depth(frame);
    // One pixel wider and higher than the text, to hold the shadow drawn at (1, 1).
    BITMAP* const word = create_bitmap_ex(depth, text_length(font, title.c_str()) + 1, text_height(font) + 1);
    if (word == nullptr) {
        return;
    }
    // masked_stretch_blit() skips pixels of the mask colour, so the backdrop shows around the
    // letters.
    clear_to_color(word, bitmap_mask_color(word));
    textout_ex(word, font, title.c_str(), 1, 1, makecol_depth(depth, 0, 0, 0), -1);
    textout_ex(word, font, title.c_str(), 0, 0, inkColour(frame), -1);
    const int width = word->w * kTitleEnlargement;
    masked_stretch_blit(word, frame, 0, 0, word->w, word->h, frame->w / 2 - width / 2, kTitleTop, width,
                        word->h * kTitleEnlargement);
    destroy_bitmap(word);
}

void drawLine(BITMAP* frame, const std::string& text, int x, int y, int colour) {
    // As much room on the right as there is on the left, or up to the frame's edge when that is less.
    const int room = frame->w - 2 * x > 0 ? frame->w - 2 * x : frame->w - x;
    // Held at 0 because a line starting beyond the right edge has negative room, which would
    // become a huge count as a size_t.
    const size_t fits = static_cast<size_t>(std::max(0, room / text_length(font, "M")));
    const std::string shown = shortenedInTheMiddle(text, fits);
    textout_ex(frame, font, shown.c_str(), x + 1, y + 1, makecol_depth(bitmap_color_depth(frame), 0, 0, 0), -1);
    textout_ex(frame, font, shown.c_str(), x, y, colour, -1);
}

void drawCentredLine(BITMAP* frame, const std::string& text, int y, int colour) {
    // Centring makes the room drawLine() finds about the text's own width: 240 pixels of text on
    // an 800 wide frame start at 280, which leaves 800 - 560 = 240. Text wider than the frame
    // starts at 0 and is shortened.
    drawLine(frame, text, std::max(0, frame->w / 2 - text_length(font, text.c_str()) / 2), y, colour);
}

void drawChosenBar(BITMAP* frame, int y) {
    rectfill(frame, kTextLeft - 8, y - 4, kTextLeft + kTextWidth + 7, y + text_height(font) + 3, colourOf(frame, kBar));
}
