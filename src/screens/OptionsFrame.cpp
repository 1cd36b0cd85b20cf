// OptionsFrame: the options table drawn over the darkened pitch, the cursor's cell lit, every line fitted to the frame.
#include <allegro.h>

#include <cmath>
#include <string>

#include "render/PausedFrame.h"
#include "render/ShadowedText.h"
#include "screens/OptionsRows.h"
#include "screens/OptionsScreen.h"

// Paints the whole options screen afresh on each draw, from the settings and the cursor's state,
// and changes neither. The backdrop goes down first, then the title, the table from top to bottom
// and the footer. Table rows get their height from rowY(), and text goes through line(), which
// cuts it to a pixel width, or through cell(), which adds the cursor's box. The constants below
// are pixels in the frame and depend on one another, so moving a column or changing a step means
// checking its neighbours.
static constexpr char kTitle[] = "OPTIONS";
static constexpr int kTitleEnlargement = 4;
static constexpr int kTitleY = 28;
// line() turns pixel widths into character counts with this, while boxes and centring measure with
// text_length(), so the two have to agree on the font.
static constexpr int kGlyphWidth = 8;  // the library's font

// The table: a label column, then red's and blue's.
static constexpr int kLabelX = 60;
static constexpr int kRedX = 250;
static constexpr int kBlueX = 520;
// Red's cells span 246 to 492 with their boxes, which leaves them clear of blue's, starting at
// 516.
static constexpr int kColumnWidth = 250;
static constexpr int kHeadingY = 100;
static constexpr int kFirstRowY = 124;
static constexpr int kRowStep = 20;
static constexpr int kSectionGap = 16;
static constexpr int kWindowGap = 40;  // between the window's choices
static constexpr int kCellPad = 4;

static constexpr int kVolumeSegment = 12;  // of the bar, for each step of the volume
// The division comes first, so the bar is a whole number of segments, one for each volume step.
static constexpr int kVolumeBarWidth = kFullVolume / kVolumeStep * kVolumeSegment;
static constexpr int kVolumeBarHeight = 8;

static constexpr int kPromptY = 500;
static constexpr int kNoticeY = 524;
static constexpr int kHintY = 570;
static constexpr int kMargin = 16;

static constexpr char kDefaultsLabel[] = "Back to the defaults";
static constexpr char kHint[] = "Up/Down/Left/Right: move   Enter: choose   Esc: back";

namespace {

struct Ink {
    int text;
    int shadow;
    int lit;
    int cell;
    int red;
    int blue;
    int warning;
};

// The colours are made for the frame's own depth. The initialisers follow the order of Ink's
// fields; as all of them are int, a swapped pair would still compile.
Ink inkFor(BITMAP* frame) {
    const int depth = bitmap_color_depth(frame);
    return {makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey), makecol_depth(depth, 0, 0, 0),
            makecol_depth(depth, 255, 220, 70),                 makecol_depth(depth, 30, 70, 30),
            makecol_depth(depth, 240, 90, 80),                  makecol_depth(depth, 110, 150, 255),
            makecol_depth(depth, 255, 120, 90)};
}

// A line at (x, y) with the score line's shadow, cut in the middle to `width` pixels.
void line(BITMAP* frame, const std::string& text, int x, int y, int width, int colour, int shadow) {
    // The division rounds down, so a partly fitting character is dropped: 250 pixels hold 31
    // characters.
    const std::string fitted = shortenedInTheMiddle(text, static_cast<size_t>(width / kGlyphWidth));
    // The shadow is drawn first, one pixel right and down, so that the text covers it. The
    // background of -1 leaves the pixels between the letters as they were.
    textout_ex(frame, font, fitted.c_str(), x + 1, y + 1, shadow, -1);
    textout_ex(frame, font, fitted.c_str(), x, y, colour, -1);
}

// A cell's text, lit with a box behind it under the cursor.
void cell(BITMAP* frame, const std::string& text, int x, int y, int width, bool lit, const Ink& ink) {
    if (lit) {
        // rectfill includes both corners. With 8-pixel text the box runs from y - 4 to y + 11, 16
        // pixels high, which leaves 4 free before the next row's box at a step of 20.
        rectfill(frame, x - kCellPad, y - kCellPad, x + width, y + text_height(font) + kCellPad - 1, ink.cell);
    }
    line(frame, text, x, y, width, lit ? ink.lit : ink.text, ink.shadow);
}

// Rows from kFirstButtonRow on sit one section gap lower, and those from kWindowRow on two. Row 1,
// if ahead of the buttons, is at 124 + 20 = 144; a row r past both gaps is at 124 + 20r + 32.
int rowY(int row) {
    const int gaps = (row >= kFirstButtonRow ? 1 : 0) + (row >= kWindowRow ? 1 : 0);
    return kFirstRowY + row * kRowStep + gaps * kSectionGap;
}

// The pitch darkened to a quarter, else black where there is no picture.
void backdrop(BITMAP* frame, BITMAP* pitch) {
    // Clearing comes first because the picture may be shorter than the frame and its masked pixels
    // are not copied; both places stay black. The picture is aligned to the bottom edge.
    clear_to_color(frame, makecol_depth(bitmap_color_depth(frame), 0, 0, 0));
    if (pitch != nullptr) {
        masked_blit(pitch, frame, 0, 0, 0, frame->h - pitch->h, pitch->w, pitch->h);
        dimFrame(frame);
        dimFrame(frame);
    }
}

void title(BITMAP* frame, const Ink& ink) {
    // The word is drawn small on a bitmap of its own and then stretched. The extra pixel each way
    // holds the shadow: 7 letters of 8 pixels make a width of 57, which line() still counts as 7
    // characters, so nothing is cut.
    BITMAP* const word = create_bitmap_ex(bitmap_color_depth(frame), text_length(font, kTitle) + 1, text_height(font) + 1);
    // Filled with the mask colour, the surroundings of the letters are skipped by the masked
    // stretch and the pitch shows through.
    clear_to_color(word, bitmap_mask_color(word));
    line(word, kTitle, 0, 0, word->w, ink.text, ink.shadow);
    const int width = word->w * kTitleEnlargement;
    masked_stretch_blit(word, frame, 0, 0, word->w, word->h, frame->w / 2 - width / 2, kTitleY, width,
                        word->h * kTitleEnlargement);
    destroy_bitmap(word);
}

}  // namespace

void OptionsScreen::draw(BITMAP* frame) const {
    const Ink ink = inkFor(frame);
    // This has to come before everything else: it clears the frame, and its dimming would darken
    // any text already there.
    backdrop(frame, context_.view.pitchImage);
    title(frame, ink);
    drawControls(frame);
    drawWindowRow(frame);
    drawSoundRows(frame);
    cell(frame, kDefaultsLabel, kLabelX, rowY(kDefaultsRow), text_length(font, kDefaultsLabel) + kCellPad,
         row_ == kDefaultsRow, ink);
    drawFooter(frame);
}

void OptionsScreen::drawControls(BITMAP* frame) const {
    const Ink ink = inkFor(frame);
    const KeyBindings& keys = context_.settings.keys;
    line(frame, "CONTROLS", kLabelX, kHeadingY, kColumnWidth, ink.text, ink.shadow);
    line(frame, "RED (keyboard)", kRedX, kHeadingY, kColumnWidth, ink.red, ink.shadow);
    line(frame, "BLUE (keyboard, joystick)", kBlueX, kHeadingY, kColumnWidth, ink.blue, ink.shadow);
    // Waiting for the answer about the defaults doesn't count here, as that question changes no
    // cell.
    const bool waitingHere = waiting_ == Waiting::Key || waiting_ == Waiting::Button;
    for (int action = 0; action < kSideActionCount; ++action) {
        const int y = rowY(action);
        line(frame, sideActionName(action), kLabelX, y, kColumnWidth, ink.text, ink.shadow);
        for (const bool blue : {false, true}) {
            // A key row has two cells, so the cursor's column decides which is lit. The button
            // rows below have only blue's cell and ignore the column.
            const bool lit = row_ == action && blueColumn_ == blue;
            const std::string shown = lit && waitingHere ? "press a key" : keyNames((blue ? keys.blue : keys.red)[action]);
            cell(frame, shown, blue ? kBlueX : kRedX, y, kColumnWidth - 2 * kCellPad, lit, ink);
        }
    }
    for (int index = 0; index < kButtonActionCount; ++index) {
        const int row = kFirstButtonRow + index;
        const int y = rowY(row);
        // Button rows count from 0, but their names start at kFirstButtonAction; prompt() makes
        // the same shift.
        line(frame, std::string("joystick ") + sideActionName(kFirstButtonAction + index), kLabelX, y, kRedX - kLabelX,
             ink.text, ink.shadow);
        const bool lit = row_ == row;
        const std::string shown = lit && waitingHere ? "press a button" : "button " + std::to_string(keys.buttons[index]);
        cell(frame, shown, kBlueX, y, kColumnWidth - 2 * kCellPad, lit, ink);
    }
}

void OptionsScreen::drawWindowRow(BITMAP* frame) const {
    const Ink ink = inkFor(frame);
    const int y = rowY(kWindowRow);
    line(frame, "window", kLabelX, y, kColumnWidth, ink.text, ink.shadow);
    const Settings& settings = context_.settings;
    int x = kRedX;
    for (int choice = 0; choice < kWindowChoices; ++choice) {
        // Choice 0 stands for scale 1, choice 1 for scale 2. The comparison is exact, so a scale
        // of 1.5 puts brackets round no choice, and full screen takes them from every scale.
        const bool inEffect = choice == kFullScreenChoice ? settings.fullscreen
                                                          : !settings.fullscreen && settings.scale == choice + 1.0;
        std::string shown = choice == kFullScreenChoice ? "full screen" : "x" + std::to_string(choice + 1);
        if (inEffect) {
            // Brackets mark the setting in effect, while the lit box marks the cursor; they can be
            // on different choices.
            shown = "[" + shown + "]";
        }
        const int width = text_length(font, shown.c_str());
        cell(frame, shown, x, y, width + kCellPad, row_ == kWindowRow && windowChoice_ == choice, ink);
        // The width includes the brackets, so later choices shift with them: after "x1" the next
        // starts 16 + 40 = 56 pixels on, after "[x1]" 72.
        x += width + kWindowGap;
    }
}

void OptionsScreen::drawSoundRows(BITMAP* frame) const {
    const Ink ink = inkFor(frame);
    const Settings& settings = context_.settings;
    const int soundY = rowY(kSoundRow);
    line(frame, "sound", kLabelX, soundY, kColumnWidth, ink.text, ink.shadow);
    // Room for three characters whichever word is shown, so the box keeps its size when the sound
    // is switched.
    cell(frame, settings.sound ? "on" : "off", kRedX, soundY, 3 * kGlyphWidth + kCellPad, row_ == kSoundRow, ink);
    const int volumeY = rowY(kVolumeRow);
    line(frame, "volume", kLabelX, volumeY, kColumnWidth, ink.text, ink.shadow);
    const std::string number = std::to_string(settings.volume);
    // Scaled in floating point and rounded to the nearest pixel: half of kFullVolume fills half
    // the bar, and kFullVolume reaches the outline's right edge.
    const int filled = static_cast<int>(std::lround(static_cast<double>(settings.volume) * kVolumeBarWidth / kFullVolume));
    const bool lit = row_ == kVolumeRow;
    if (lit) {
        // Drawn here and not by cell(), since one box has to lie behind both the bar and the
        // number. The number starts 2 glyphs after the bar, which leaves 4 of the 6 for it.
        rectfill(frame, kRedX - kCellPad, volumeY - kCellPad, kRedX + kVolumeBarWidth + 6 * kGlyphWidth,
                 volumeY + kVolumeBarHeight + kCellPad - 1, ink.cell);
    }
    rect(frame, kRedX, volumeY, kRedX + kVolumeBarWidth, volumeY + kVolumeBarHeight - 1, lit ? ink.lit : ink.text);
    // Without this test a volume of 0 would still paint a column one pixel wide, because rectfill
    // includes both ends.
    if (filled > 0) {
        rectfill(frame, kRedX, volumeY, kRedX + filled, volumeY + kVolumeBarHeight - 1, lit ? ink.lit : ink.text);
    }
    line(frame, number, kRedX + kVolumeBarWidth + 2 * kGlyphWidth, volumeY, kColumnWidth, lit ? ink.lit : ink.text,
         ink.shadow);
}

// The question for what the screen is waiting for, or an empty string when it waits for nothing,
// which drawFooter() takes as no line to draw. While a key is awaited, row_ is used directly as
// the action, so the cursor must be on a key row.
std::string OptionsScreen::prompt() const {
    switch (waiting_) {
    case Waiting::Key:
        return std::string("Press a key for ") + (blueColumn_ ? "blue " : "red ") + sideActionName(row_) +
               " (Esc cancels)";
    case Waiting::Button:
        return std::string("Press a joystick button for blue ") +
               sideActionName(kFirstButtonAction + row_ - kFirstButtonRow) + " (Esc cancels)";
    case Waiting::DefaultsAnswer:
        return "Back to the default keys, buttons, window and sound?  Enter: yes   Esc: no";
    case Waiting::Nothing:
        break;
    }
    return "";
}

void OptionsScreen::drawFooter(BITMAP* frame) const {
    const Ink ink = inkFor(frame);
    // A margin is kept on both sides: a frame 800 wide leaves 768 pixels, or 96 characters. The
    // prompt and the notice have separate lines and can show together.
    const int width = frame->w - 2 * kMargin;
    const std::string asked = prompt();
    if (!asked.empty()) {
        line(frame, asked, kMargin, kPromptY, width, ink.lit, ink.shadow);
    }
    if (!notice_.empty()) {
        line(frame, notice_, kMargin, kNoticeY, width, ink.warning, ink.shadow);
    }
    // Centred by its uncut length: 52 characters are 416 pixels, so on a frame 800 wide it starts
    // at 192.
    line(frame, kHint, frame->w / 2 - text_length(font, kHint) / 2, kHintY, width, ink.text, ink.shadow);
}
