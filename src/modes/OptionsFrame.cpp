// OptionsFrame: the options table on the screens' backdrop, the cursor's cell on the chosen bar, every line fitted to the frame.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modes/MatchChoices.h"
#include "modes/OptionsRows.h"
#include "modes/OptionsScreen.h"
#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"

// The table: a label column, then red's and blue's.
static constexpr int kHeadingY = 84;
static constexpr int kWindowGap = 40;  // between the window's choices
// Added to the width of a bar that is measured from its text, and taken twice from a column's
// width so that red's bar ends short of its column.
static constexpr int kCellPad = 4;
// For bars whose width should not follow their text, and for the space around the volume's number.
static constexpr int kGlyphWidth = 8;  // the library's font

static constexpr int kVolumeSegment = 12;  // of the bar, for each step of the volume
// The division comes first, in whole numbers, so the bar is a whole number of segments; a step
// that did not divide the full volume evenly would lose its remainder here.
static constexpr int kVolumeBarWidth = kFullVolume / kVolumeStep * kVolumeSegment;
static constexpr int kVolumeBarHeight = 8;

// Below the last row, the servers' (which sits where the prompt once did).
static constexpr int kPromptY = 532;
// Twelve pixels below the prompt, because both can show at once.
static constexpr int kNoticeY = 544;

// Named because draw both prints it and measures it for the bar.
static constexpr char kDefaultsLabel[] = "Back to the defaults";

namespace {

// A cell's text, with the chosen row's bar behind it under the cursor.
void cell(BITMAP* frame, const std::string& text, int x, int y, int width, bool lit) {
    // The bar goes down first, or it would cover the text.
    if (lit) {
        drawChosenBar(frame, x, y, x + width);
    }
    drawLine(frame, text, x, y, width, inkColour(frame));
}

// "Test Gamepad (PlayStation): plays blue"; a pad given back to the keys plays no side.
std::string padRowText(const PadInfo& pad) {
    const std::string plays = pad.side == PadSide::None ? "keys only" : std::string("plays ") + padSideName(pad.side);
    return pad.name + " (" + familyName(pad.family) + "): " + plays;
}

}  // namespace

// The backdrop has to come first, as everything else is painted over it. Each part compares row_
// with its own row number to light its cell, and takes its height from optionRowY, so a row's
// place is decided there and not here.
void OptionsScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    drawTitle(frame, "OPTIONS");
    drawControls(frame);
    drawWindowRow(frame);
    drawSoundRows(frame);
    drawPadRows(frame);
    drawPresentationRow(frame);
    drawMatchRows(frame);
    cell(frame, kDefaultsLabel, kLabelX, optionRowY(kDefaultsRow), text_length(font, kDefaultsLabel) + kCellPad,
         row_ == kDefaultsRow);
    // The row runs from the labels to the end of blue's column, because a server's name can be
    // much longer than a key's.
    const std::string& meeting = context_.settings.meeting;
    const std::string servers = "Invite code servers: " + (meeting.empty() ? std::string("not set") : meeting) + " (Enter)";
    cell(frame, servers, kLabelX, optionRowY(kServersRow), kBlueX + kColumnWidth - kLabelX - 2 * kCellPad,
         row_ == kServersRow);
    drawFooter(frame);
}

void OptionsScreen::drawControls(BITMAP* frame) const {
    const KeyBindings& keys = context_.settings.keys;
    drawLine(frame, "CONTROLS", kLabelX, kHeadingY, kColumnWidth, inkColour(frame));
    drawLine(frame, "RED (keyboard)", kRedX, kHeadingY, kColumnWidth, redSideColour(frame));
    drawLine(frame, "BLUE (keyboard)", kBlueX, kHeadingY, kColumnWidth, blueSideColour(frame));
    // Waiting for the answer about the defaults is left out: no single cell is being changed then,
    // so the cells go on showing their keys.
    const bool waitingHere = waiting_ == Waiting::Key || waiting_ == Waiting::Button;
    for (int action = 0; action < kSideActionCount; ++action) {
        const int y = optionRowY(action);
        drawLine(frame, sideActionName(action), kLabelX, y, kColumnWidth, inkColour(frame));
        // The keyboard rows are the only ones with two cells, so the cursor needs blueColumn_ as
        // well as row_ to pick one. The table's first rows are the side actions themselves, which
        // is why row_ is compared with the action directly.
        for (const bool blue : {false, true}) {
            const bool lit = row_ == action && blueColumn_ == blue;
            const std::string shown = lit && waitingHere ? "press a key" : keyLabels((blue ? keys.blue : keys.red)[action]);
            cell(frame, shown, blue ? kBlueX : kRedX, y, kColumnWidth - 2 * kCellPad, lit);
        }
    }
    // Three numberings meet here: index counts the button actions and picks the binding,
    // kFirstButtonRow turns it into a row of the table, and kFirstButtonAction into the action
    // whose name is the label.
    for (int index = 0; index < kButtonActionCount; ++index) {
        const int row = kFirstButtonRow + index;
        const int y = optionRowY(row);
        drawLine(frame, std::string("pad ") + sideActionName(kFirstButtonAction + index), kLabelX, y, kRedX - kLabelX,
                 inkColour(frame));
        const bool lit = row_ == row;
        // The buttons are named by the families of the pads plugged in, so this text can change
        // when a pad comes or goes though the binding does not.
        const std::string shown =
            lit && waitingHere ? "press a button" : buttonNames(familiesOf(plugged()), keys.buttons[index]);
        cell(frame, shown, kRedX, y, kColumnWidth - 2 * kCellPad, lit);
    }
}

// A row of choices side by side, the one in effect in brackets and the lit one on the bar.
static void drawChoices(BITMAP* frame, const char* label, int y, const std::vector<std::string>& choices, int inEffect,
                        bool lit) {
    drawLine(frame, label, kLabelX, y, kColumnWidth, inkColour(frame));
    int x = kRedX;
    for (int choice = 0; choice < static_cast<int>(choices.size()); ++choice) {
        const std::string shown = choice == inEffect ? "[" + choices[choice] + "]" : choices[choice];
        // Measured with the brackets, so the choices after the one in effect shift as it changes.
        // With the 8 pixel font "[3 min]" is 56 wide, and the next choice starts 96 further on.
        const int width = text_length(font, shown.c_str());
        // The bar sits on the choice in effect, as these rows have no cursor of their own among
        // the choices.
        cell(frame, shown, x, y, width + kCellPad, lit && choice == inEffect);
        x += width + kWindowGap;
    }
}

void OptionsScreen::drawMatchRows(BITMAP* frame) const {
    const Settings& settings = context_.settings;
    std::vector<std::string> lengths;
    int length = 0;
    for (const int minutes : kMatchMinutes) {
        // The size before the push is this entry's own index. When no offered length matches the
        // setting, length stays 0 and the first choice is bracketed.
        length = minutes == minutesOfLength(settings.matchTicks) ? static_cast<int>(lengths.size()) : length;
        lengths.push_back(std::to_string(minutes) + " min");
    }
    drawChoices(frame, "match length", optionRowY(kLengthRow), lengths, length, row_ == kLengthRow);
    std::vector<std::string> levels;
    for (const Level level : kLevels) {
        levels.push_back(levelName(level));
    }
    // The level's value is used as an index into levels, so kLevels must list the levels in the
    // order of their values, from 0.
    drawChoices(frame, "computer plays", optionRowY(kDifficultyRow), levels, static_cast<int>(settings.difficulty),
                row_ == kDifficultyRow);
    drawTeam(frame, "red team", kRedTeamRow, settings.redTeam, redSideColour(frame));
    drawTeam(frame, "blue team", kBlueTeamRow, settings.blueTeam, blueSideColour(frame));
}

// The team's row: its label in the side's colour, then "< Fern Hollow >".
void OptionsScreen::drawTeam(BITMAP* frame, const char* label, int row, int team, int colour) const {
    const int y = optionRowY(row);
    drawLine(frame, label, kLabelX, y, kColumnWidth, colour);
    // Only this cell's width follows the team's name; the label carries the side's colour.
    const std::string shown = teamChoiceText(team);
    cell(frame, shown, kRedX, y, text_length(font, shown.c_str()) + kCellPad, row_ == row);
}

void OptionsScreen::drawWindowRow(BITMAP* frame) const {
    const int y = optionRowY(kWindowRow);
    drawLine(frame, "window", kLabelX, y, kColumnWidth, inkColour(frame));
    const Settings& settings = context_.settings;
    int x = kRedX;
    // The choices are the whole scales from x1, then full screen as the last, so the loop includes
    // fullScreenChoice() itself.
    for (int choice = 0; choice <= fullScreenChoice(); ++choice) {
        const bool full = choice == fullScreenChoice();
        // Choice 1 stands for x2 and matches a scale of 2.0. A scale of 1.5 matches none, so no
        // choice is bracketed; in full screen the scales are not bracketed either, whatever scale
        // is kept.
        const bool inEffect = full ? settings.fullscreen : !settings.fullscreen && settings.scale == choice + 1.0;
        std::string shown = full ? "full screen" : "x" + std::to_string(choice + 1);
        if (inEffect) {
            shown = "[" + shown + "]";
        }
        const int width = text_length(font, shown.c_str());
        // Unlike the other rows of choices, the bar follows windowChoice_, so it can stand on a
        // choice that is not in effect yet.
        cell(frame, shown, x, y, width + kCellPad, row_ == kWindowRow && windowChoice_ == choice);
        x += width + kWindowGap;
    }
}

void OptionsScreen::drawSoundRows(BITMAP* frame) const {
    const Settings& settings = context_.settings;
    const int soundY = optionRowY(kSoundRow);
    drawLine(frame, "sound", kLabelX, soundY, kColumnWidth, inkColour(frame));
    // The setting is shown as it is even without a device; the note only explains the silence.
    const std::string sound = std::string(settings.sound ? "on" : "off") + (context_.soundDevice ? "" : " (no sound device)");
    // At least three glyphs, 24 pixels, so the bar keeps its width between "on" and "off".
    cell(frame, sound, kRedX, soundY, std::max(3 * kGlyphWidth, text_length(font, sound.c_str())) + kCellPad,
         row_ == kSoundRow);
    const int volumeY = optionRowY(kVolumeRow);
    drawLine(frame, "volume", kLabelX, volumeY, kColumnWidth, inkColour(frame));
    const std::string number = std::to_string(settings.volume);
    // Worked out in floating point and rounded, so half the full volume fills half the bar;
    // whole-number division would cut the fraction off instead.
    const int filled = static_cast<int>(std::lround(static_cast<double>(settings.volume) * kVolumeBarWidth / kFullVolume));
    const bool lit = row_ == kVolumeRow;
    if (lit) {
        // Reaches six glyphs past the volume bar: two of space before the number and four for the
        // number itself.
        drawChosenBar(frame, kRedX, volumeY, kRedX + kVolumeBarWidth + 6 * kGlyphWidth);
    }
    // The library's rectangles include both corners, hence the 1 taken off: rows 0 to 7 make the
    // height of 8.
    rect(frame, kRedX, volumeY, kRedX + kVolumeBarWidth, volumeY + kVolumeBarHeight - 1, inkColour(frame));
    // At zero the filled rectangle would still paint one column, since its left and right edges
    // are both included.
    if (filled > 0) {
        rectfill(frame, kRedX, volumeY, kRedX + filled, volumeY + kVolumeBarHeight - 1, inkColour(frame));
    }
    drawLine(frame, number, kRedX + kVolumeBarWidth + 2 * kGlyphWidth, volumeY, kColumnWidth, inkColour(frame));
}

const std::vector<PadInfo>& OptionsScreen::plugged() const {
    // Static because a reference to it is returned, which must outlive the call. It stands in when
    // the context has no pads, so callers need no null check.
    static const std::vector<PadInfo> none;
    return context_.pads != nullptr ? context_.pads->list() : none;
}

void OptionsScreen::drawPadRows(BITMAP* frame) const {
    const std::vector<PadInfo>& pads = plugged();
    // The number of rows is fixed, so the rows below stay in place as pads come and go. Pads
    // beyond kShownPads are not listed, and rows without a pad say so.
    for (int index = 0; index < kShownPads; ++index) {
        const int row = kFirstPadRow + index;
        drawLine(frame, "pad " + std::to_string(index + 1), kLabelX, optionRowY(row), kColumnWidth, inkColour(frame));
        const bool there = index < static_cast<int>(pads.size());
        const std::string shown = there ? padRowText(pads[static_cast<size_t>(index)]) : "none plugged in";
        cell(frame, shown, kRedX, optionRowY(row), kBlueX + kColumnWidth - kRedX - 2 * kCellPad, row_ == row);
    }
    const int y = optionRowY(kDeadZoneRow);
    drawLine(frame, "stick dead zone", kLabelX, y, kRedX - kLabelX, inkColour(frame));
    // Four glyphs hold three digits and the percent sign, so the bar does not change width with
    // the number.
    cell(frame, std::to_string(context_.settings.deadZone) + "%", kRedX, y, 4 * kGlyphWidth + kCellPad,
         row_ == kDeadZoneRow);
}

void OptionsScreen::drawPresentationRow(BITMAP* frame) const {
    const int y = optionRowY(kPresentationRow);
    drawLine(frame, "presentation", kLabelX, y, kRedX - kLabelX, inkColour(frame));
    const char* const shown = kPresentationChoices[presentationChoiceOf(context_.settings)];
    cell(frame, shown, kRedX, y, text_length(font, shown) + kCellPad, row_ == kPresentationRow);
}

// Says what the screen is waiting for, or "" when it waits for nothing, which drawFooter takes as
// no line to draw.
std::string OptionsScreen::prompt() const {
    switch (waiting_) {
    case Waiting::Key:
        // row_ serves as the action here because the keyboard rows come first in the table, in the
        // order of the actions.
        return std::string("Press a key to add to ") + (blueColumn_ ? "blue " : "red ") + sideActionName(row_) +
               ", or one of its keys to take away (Esc cancels)";
    case Waiting::Button:
        // Turns the row back into its action, the reverse of drawControls: the second button row
        // gives kFirstButtonAction + 1.
        return std::string("Press a pad button for ") +
               sideActionName(kFirstButtonAction + row_ - kFirstButtonRow) + " (Esc cancels)";
    case Waiting::DefaultsAnswer:
        return "Back to the defaults: keys, pads, window, sound, match, teams?  Enter: yes   Esc: no";
    case Waiting::Nothing:
        break;
    }
    return "";
}

void OptionsScreen::drawFooter(BITMAP* frame) const {
    // From the labels to the frame's right margin, wider than the table's cells, since these are
    // whole sentences.
    const int width = frame->w - kScreenMargin - kLabelX;
    const std::string asked = prompt();
    if (!asked.empty()) {
        drawLine(frame, asked, kLabelX, kPromptY, width, askingColour(frame));
    }
    if (!notice_.empty()) {
        drawLine(frame, notice_, kLabelX, kNoticeY, width, warningColour(frame));
    }
    // A pad's stick moves, and its choose and back buttons work as Enter and Escape.
    const ChooseAndBack words = chooseAndBack(familiesOf(plugged()));
    drawHints(frame, "Up/Down: row   Left/Right: change   " + words.choose + ": choose   " + words.back + ": back");
}
