// ServersScreen: choosing a row, typing its value, checking and saving it, and its frame.
#include "modes/ServersScreen.h"

#include <algorithm>
#include <optional>

#include "meeting/InviteLink.h"
#include "net/Address.h"
#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"

// Shows the server settings as rows and lets one at a time be typed over. Each tick, step either
// moves among the rows or, while editing_ is set, hands the tick to edit, which feeds the field
// and calls finishEditing on Enter. That checks an address, then puts the value into the running
// settings and the settings file. Leaving is only flagged in step; next reports it.
static constexpr int kFirstRowTop = 170;
static constexpr int kRowGap = 44;
static constexpr int kValueIndent = 16;
static constexpr int kNoticeTop = 420;
// Stars, as many whatever the password: its length is not told either.
static constexpr char kHiddenPassword[] = "********";
static constexpr char kHint[] = "Up/Down: choose   Enter: change, then Enter: keep   Esc: back";

static const std::string kLabels[ServersScreen::kRows] = {
    "Meeting server (MQTT), HOST[:PORT], port " + std::to_string(kDefaultMeetingPort) + " if none",
    "STUN server, HOST[:PORT], port " + std::to_string(kDefaultStunPort) + " if none",
    "TURN relay (may stay empty), HOST[:PORT], port " + std::to_string(kDefaultStunPort) + " if none",
    "TURN user name",
    "TURN password",
};

ServersScreen::ServersScreen(AppContext& context) : context_(context) {}

// Takes the settings to look in, so one mapping from row to field serves both the running settings
// and those handed to finishEditing's change.
std::string& ServersScreen::valueOf(Settings* settings, int row) const {
    switch (row) {
        case Meeting:
            return settings->meeting;
        case Stun:
            return settings->stun;
        case Turn:
            return settings->turn;
        case TurnUser:
            return settings->turnUser;
        default:
            return settings->turnPassword;
    }
}

std::string ServersScreen::shown(int row) const {
    const std::string& value = valueOf(&context_.settings, row);
    if (value.empty()) {
        return "not set";
    }
    return row == TurnPassword ? kHiddenPassword : value;
}

TickEvents ServersScreen::step(const Devices& devices) {
    if (editing_) {
        edit(devices);
        return TickEvents();
    }
    // When presses share a tick, back wins over moving, and moving over choosing.
    const MenuKeys keys = menuKeys(devices);
    if (keys.back) {
        leaving_ = true;
    } else if (keys.up || keys.down) {
        // Stops at the ends instead of wrapping: two presses of Down on row 3 give 5, held to 4.
        row_ = std::clamp(row_ + keys.rows(), 0, kRows - 1);
    } else if (keys.choose) {
        // Relies on the order of Row: addresses come before TurnUser, credentials from it on.
        field_ = AddressField(row_ >= TurnUser ? FieldKind::Credential : FieldKind::Address);
        // A password is typed anew; the others start from what they are.
        field_.setText(row_ == TurnPassword ? "" : valueOf(&context_.settings, row_));
        editing_ = true;
        notice_.clear();
    }
    return TickEvents();
}

void ServersScreen::edit(const Devices& devices) {
    // Settings are untouched until finishEditing, so cancelling only has to drop out of editing.
    if (devices.pressed[kQuitKey] > 0) {
        editing_ = false;
        return;
    }
    // Typed keys go in before Enter is looked at, so characters from the same tick are part of the
    // value.
    for (const int key : devices.typed) {
        field_.type(key);
    }
    if (choosePressed(devices)) {
        finishEditing();
    }
}

void ServersScreen::finishEditing() {
    const std::string text = field_.text();
    // An empty address skips the check, so a server can be unset. A refused one returns with
    // editing_ still set, leaving the text to be corrected.
    if (row_ < TurnUser && !text.empty()) {
        std::string host;
        std::optional<uint16_t> port;
        std::string error;
        if (!parseHostPort(text, &host, &port, &error)) {
            notice_ = "Not a server's address: " + error;
            return;
        }
    }
    editing_ = false;
    const int row = row_;
    const auto change = [this, row, text](Settings* settings) { valueOf(settings, row) = text; };
    // The running settings change first, so the value is in effect even when the file can't be
    // saved.
    change(&context_.settings);
    std::string error;
    if (!changeSettingsFile(settingsPath(), change, &error)) {
        notice_ = "Not saved (" + error + "): in effect until the game ends";
    }
}

Next ServersScreen::next() {
    if (leaving_) {
        leaving_ = false;
        return Next::back();
    }
    return Next::stay();
}

void ServersScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    drawTitle(frame, "INVITE CODE SERVERS");
    drawLine(frame, kAbout, kTextLeft, kFirstRowTop - 2 * kRowStep, kTextWidth, quietColour(frame));
    for (int row = 0; row < kRows; ++row) {
        const int y = kFirstRowTop + row * kRowGap;
        drawLine(frame, kLabels[row], kTextLeft, y, kTextWidth, quietColour(frame));
        const int valueY = y + kRowStep;
        if (row == row_) {
            drawChosenBar(frame, kTextLeft + kValueIndent, valueY, kTextLeft + kTextWidth);
        }
        const bool typing = editing_ && row == row_;
        // One star for each character typed so far, unlike the fixed eight of a stored password.
        const std::string typed = row == TurnPassword ? std::string(field_.text().size(), '*') : field_.text();
        const std::string value = typing ? typed + "_" : shown(row);
        drawLine(frame, value, kTextLeft + kValueIndent, valueY, kTextWidth - kValueIndent, inkColour(frame));
    }
    if (!notice_.empty()) {
        drawLine(frame, notice_, kTextLeft, kNoticeTop, kTextWidth, warningColour(frame));
    }
    drawHints(frame, kHint);
}
