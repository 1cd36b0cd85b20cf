// BeforeMatchScreen: the rows the way to play needs, each changed along its list, drawn in the screens' look with the teams' kits.
#include "modes/BeforeMatchScreen.h"

#include <algorithm>
#include <iterator>

#include "input/GameKeys.h"
#include "modes/MatchChoices.h"
#include "modes/ScreenLook.h"
#include "render/MenuEntries.h"
#include "teams/Teams.h"

// The rows: a label, then the value from kValueX, its left arrow kArrowWidth wide; the kick-off row
// after a gap. A row's band, which the pointer chooses, runs kRowBand high around its line.
static constexpr int kWayY = kContentTop + 8;
static constexpr int kFirstRowY = 150;
static constexpr int kRowGap = 48;
static constexpr int kKickOffGap = 40;
static constexpr int kLabelX = 170;
static constexpr int kValueX = 330;
static constexpr int kArrowWidth = 24;
// 40 high in rows 48 apart, which leaves 8 pixels between neighbouring bands that choose no row.
static constexpr int kRowBand = kRowGap - 8;
static constexpr int kBandLeft = kTextLeft;
static constexpr int kBandRight = kFrameWidth - kTextLeft;
// A kit drawn as a small figure right of the team's name: shirt, shorts, socks.
static constexpr int kKitX = 560;
static constexpr int kKitWidth = 28;
static constexpr int kShirtHeight = 18;
static constexpr int kShortsHeight = 10;
static constexpr int kSockHeight = 10;
static constexpr int kSockWidth = 9;
// The chosen bar lies behind the value, so that the label keeps its side's colour.
static constexpr int kBarPad = 6;

// Which sides the way to play leaves to the computer, as the rules start it.
static std::string computerSidesOf(int rulesItem) {
    Game game;
    startMatch(game, rulesItem);
    // A negative player index marks a side nobody steers. With both sides steered the result is
    // empty, and the constructor then leaves the Computer row out.
    const bool red = game.keyboardPlayer < 0;
    const bool blue = game.joystickPlayer < 0;
    return red && blue ? "both sides" : red ? "red" : blue ? "blue" : "";
}

// computerSides_ is worked out before the body runs, as it decides whether the Computer row
// exists. The kick-off row goes in last, so row indexes differ between ways to play and code must
// look at rows_[index], not at a fixed number.
BeforeMatchScreen::BeforeMatchScreen(const AppContext& app, int entry, KickOff kickOff)
    : entry_(entry), kickOff_(std::move(kickOff)), chosen_(matchSettingsOf(app.settings)),
      computerSides_(computerSidesOf(rulesItemOf(entry))) {
    rows_.push_back(Row::Length);
    if (!computerSides_.empty()) {
        rows_.push_back(Row::Computer);
    }
    rows_.insert(rows_.end(), {Row::RedTeam, Row::BlueTeam, Row::KickOff});
}

// The kick-off row drops a further 40 - 48 / 2 = 16 pixels: as the fifth row (index 4) it lies at
// 150 + 192 + 16 = 358.
static int rowY(int index, bool kickOff) {
    return kFirstRowY + index * kRowGap + (kickOff ? kKickOffGap - kRowGap / 2 : 0);
}

// Gives the index into rows_ under the pointer, or -1 outside every band. Each band is centred on
// its text line: with a font 8 high, the row at 150 reaches from 134 to 173 and the next starts at
// 182.
int BeforeMatchScreen::pointedRow(const Devices& devices) const {
    if (devices.mouseX < kBandLeft || devices.mouseX > kBandRight) {
        return -1;
    }
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
        const int top = rowY(index, rows_[index] == Row::KickOff) - (kRowBand - text_height(font)) / 2;
        if (devices.mouseY >= top && devices.mouseY < top + kRowBand) {
            return index;
        }
    }
    return -1;
}

void BeforeMatchScreen::change(int step) {
    switch (rows_[cursor_]) {
    case Row::Length:
        chosen_.lengthTicks = steppedLength(chosen_.lengthTicks, step);
        break;
    // Stepping starts from blue's level and overwrites red's, so two differing levels become one
    // at the first change. drawRow() shows blue's level too.
    case Row::Computer:
        // One level for every side the computer plays, as Options sets it.
        chosen_.redLevel = chosen_.blueLevel = steppedLevel(chosen_.blueLevel, step);
        break;
    case Row::RedTeam:
        chosen_.redTeam = steppedTeam(chosen_.redTeam, step);
        break;
    case Row::BlueTeam:
        chosen_.blueTeam = steppedTeam(chosen_.blueTeam, step);
        break;
    // Left, Right or a click on the kick-off row ends up here and alters no setting.
    case Row::KickOff:
        break;
    }
}

// Going back comes first and drops whatever else the tick holds. Otherwise the cursor is settled
// before change() runs, since change() works on the cursor's row. Leaving is only noted in
// leaving_, for next() to report.
TickEvents BeforeMatchScreen::step(const Devices& devices) {
    words_ = chooseAndBack(devices);
    const MenuKeys keys = menuKeys(devices);
    if (keys.back) {
        leaving_ = true;
        return TickEvents();
    }
    const int last = static_cast<int>(rows_.size()) - 1;
    // The cursor stops at the first and last rows instead of wrapping round.
    cursor_ = std::clamp(cursor_ + keys.rows(), 0, last);
    const int pointed = pointedRow(devices);
    // A pointer at rest leaves the cursor alone; without this test it would pull the cursor back
    // on each tick and the keys could not leave its row.
    if (pointed >= 0 && (devices.mouseMoved || devices.mouseLeftPressed)) {
        cursor_ = pointed;
    }
    // Presses are summed, so opposite ones in the same tick cancel out.
    int sideSteps = devices.pressed[kOptionOnKey] + (devices.stickRightPressed ? 1 : 0) -
                    devices.pressed[kOptionBackKey] - (devices.stickLeftPressed ? 1 : 0);
    bool kickOff = keys.choose;
    // The click has already moved the cursor to this row. Everything left of 330 + 24 = 354 steps
    // back, the label included; the rest steps on.
    if (pointed >= 0 && devices.mouseLeftPressed) {
        kickOff = kickOff || rows_[pointed] == Row::KickOff;
        sideSteps += devices.mouseX < kValueX + kArrowWidth ? -1 : 1;
    }
    if (sideSteps != 0) {
        change(sideSteps);
    }
    // Comes after change(), so a value altered in this same tick is part of the settings handed
    // over. They are passed by reference to this screen's own member, so a receiver that outlives
    // the screen needs a copy.
    if (kickOff) {
        kickOff_(chosen_);
        leaving_ = true;
    }
    return TickEvents();
}

Next BeforeMatchScreen::next() {
    return leaving_ ? Next::back() : Next::stay();
}

// The kit as a small figure: the shirt with its trim at the collar, the shorts, two socks.
static void drawKit(BITMAP* frame, const Kit& kit, int x, int y) {
    // Colours are made for the frame's own depth, which need not be the screen's.
    const auto colour = [frame](const Rgb& rgb) { return makecol_depth(bitmap_color_depth(frame), rgb.r, rgb.g, rgb.b); };
    const int outline = makecol_depth(bitmap_color_depth(frame), 16, 12, 24);
    const int shortsTop = y + kShirtHeight;
    const int socksTop = shortsTop + kShortsHeight;
    // One filled block, a pixel larger on every side than the 28 by 38 figure, goes down first.
    // What the garments leave uncovered stays as the outline, the line above the socks and the gap
    // between them.
    rectfill(frame, x - 1, y - 1, x + kKitWidth, socksTop + kSockHeight, outline);
    rectfill(frame, x, y, x + kKitWidth - 1, shortsTop - 1, colour(kit.shirt));
    // The collar covers the middle of the shirt: 28 / 3 = 9 pixels stay free on each side, leaving
    // a trim 10 wide and 3 high.
    rectfill(frame, x + kKitWidth / 3, y, x + kKitWidth - 1 - kKitWidth / 3, y + 2, colour(kit.trim));
    rectfill(frame, x, shortsTop, x + kKitWidth - 1, socksTop - 1, colour(kit.shorts));
    rectfill(frame, x + 2, socksTop + 1, x + 1 + kSockWidth, socksTop + kSockHeight - 1, colour(kit.socks));
    rectfill(frame, x + kKitWidth - 2 - kSockWidth, socksTop + 1, x + kKitWidth - 3, socksTop + kSockHeight - 1,
             colour(kit.socks));
}

// The two flags tell whether the list goes on in either direction; each turns false at its end of
// kMatchMinutes.
static std::string lengthText(int ticks) {
    const int minutes = minutesOfLength(ticks);
    return arrowedChoice(std::to_string(minutes) + " minutes", minutes != kMatchMinutes[0],
                         minutes != kMatchMinutes[std::size(kMatchMinutes) - 1]);
}

static std::string levelText(Level level) {
    return arrowedChoice(levelName(level), level != kLevels[0], level != kLevels[std::size(kLevels) - 1]);
}

void BeforeMatchScreen::drawRow(BITMAP* frame, int index) const {
    const Row row = rows_[index];
    const int y = rowY(index, row == Row::KickOff);
    const bool lit = index == cursor_;
    // Drawn whole and left early: this row has no label or value column, and its bar fits the
    // centred words.
    if (row == Row::KickOff) {
        static constexpr char kKickOff[] = "KICK OFF";
        const int width = text_length(font, kKickOff);
        if (lit) {
            drawChosenBar(frame, kFrameWidth / 2 - width / 2, y, kFrameWidth / 2 + width / 2);
        }
        drawCentredLine(frame, kKickOff, y, askingColour(frame));
        return;
    }
    if (lit) {
        // The bar stops short of the kit at 560 - 6 = 554. The Computer row has no kit and a
        // longer text, so its bar runs on to the band's right edge.
        drawChosenBar(frame, kValueX - kBarPad, y, (row == Row::Computer ? kBandRight : kKitX) - kBarPad);
    }
    // Both teams go in together because the answer also says whether blue wears its second kit.
    const MatchKits kits = kitsFor(chosen_.redTeam, chosen_.blueTeam);
    switch (row) {
    case Row::Length:
        drawLine(frame, "Length", kLabelX, y, kValueX - kLabelX, inkColour(frame));
        drawLine(frame, lengthText(chosen_.lengthTicks), kValueX, y, kKitX - kValueX, inkColour(frame));
        break;
    case Row::Computer:
        drawLine(frame, "Computer", kLabelX, y, kValueX - kLabelX, inkColour(frame));
        drawLine(frame, levelText(chosen_.blueLevel) + "  (" + computerSides_ + ")", kValueX, y,
                 kBandRight - kValueX, inkColour(frame));
        break;
    case Row::RedTeam:
        drawLine(frame, "Red team", kLabelX, y, kValueX - kLabelX, redSideColour(frame));
        drawLine(frame, teamChoiceText(chosen_.redTeam), kValueX, y, kKitX - kValueX, inkColour(frame));
        // Starts 11 above the text line, so with its outline the figure covers y - 12 to y + 27:
        // 40 pixels, which keeps it clear of the next row's kit 48 below.
        drawKit(frame, *kits.red, kKitX, y - kShirtHeight / 2 - 2);
        break;
    case Row::BlueTeam:
        drawLine(frame, "Blue team", kLabelX, y, kValueX - kLabelX, blueSideColour(frame));
        drawLine(frame, teamChoiceText(chosen_.blueTeam), kValueX, y, kKitX - kValueX, inkColour(frame));
        drawKit(frame, *kits.blue, kKitX, y - kShirtHeight / 2 - 2);
        if (kits.blueInAway) {
            drawLine(frame, "second kit", kKitX + kKitWidth + 12, y, kFrameWidth - kScreenMargin - kKitX, quietColour(frame));
        }
        break;
    case Row::KickOff:
        break;
    }
}

void BeforeMatchScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    drawTitle(frame, "BEFORE THE MATCH");
    drawCentredLine(frame, menuEntry(entry_).label, kWayY, quietColour(frame));
    for (int index = 0; index < static_cast<int>(rows_.size()); ++index) {
        drawRow(frame, index);
    }
    // The button names are those step() stored on its latest tick, so the hint follows what
    // chooseAndBack() made of the devices then.
    drawHints(frame, "Up/Down: row   Left/Right: change   " + words_.choose + ": kick off   " + words_.back +
                         ": back to the menu");
}
