// JoinScreen: typing, choosing and joining, the recent addresses written at each join, and its frame.
#include "modes/JoinScreen.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "meeting/InviteCode.h"
#include "net/Address.h"
#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"
#include "render/ShadowedText.h"

// The caret shows for this many ticks, then hides as long.
static constexpr int kCaretBlinkTicks = 10;
static constexpr int kFieldTop = 170;
// The lists below the field: their first heading, and the gap under each heading.
static constexpr int kListTop = kFieldTop + 3 * kRowStep + 8;
static constexpr int kHeadingGap = 4;
// More games than this on one network are not listed: the rows would not fit the frame.
static constexpr size_t kMostGamesListed = 8;
static constexpr char kNoAddress[] = "not an address: ";
static constexpr char kNoMatch[] = "Could not join: ";
// Why a code typed with no meeting server set cannot be joined, once it is no address either.
static constexpr char kCodeNeedsServers[] =
    " is no address; an invite code needs a meeting server: set it in Options, Invite code servers";
// Why a join failed takes up to this many lines under the field, above the lists.
static constexpr std::size_t kProblemLines = 2;

JoinScreen::JoinScreen(Settings& settings, const OnlineOptions& options, OnlineModeFactory openMatch,
                       std::unique_ptr<GameFinder> finder)
    : settings_(settings), options_(options), openMatch_(std::move(openMatch)), finder_(std::move(finder)) {}

std::vector<std::string> JoinScreen::entries() const {
    std::vector<std::string> entries = settings_.recentAddresses;
    for (const FoundGame& game : found_) {
        entries.push_back(hostPortText(game.address, game.port));
    }
    return entries;
}

void JoinScreen::findGames() {
    if (ticks_ % kFinderAskTicks == 0) {
        finder_->ask();
    }
    finder_->collect();
    found_ = finder_->games();
    if (found_.size() > kMostGamesListed) {
        found_.resize(kMostGamesListed);
    }
}

// Where the cursor's rows lie: the field, then each entry below it (its top), as drawEntries lays them out.
int JoinScreen::rowTop(int row) const {
    if (row == 0) {
        return kFieldTop;
    }
    const int recent = static_cast<int>(settings_.recentAddresses.size());
    const int entry = row - 1;
    const int firstRecent = kListTop + kRowStep + kHeadingGap;
    return entry < recent ? firstRecent + entry * kRowStep
                          : firstRecent + recent * kRowStep + 2 * kRowStep + kHeadingGap + (entry - recent) * kRowStep;
}

// The row the pointer moved onto or clicked, the field's or an entry's; -1 for none.
PointerRows JoinScreen::pointer(const Devices& devices, int rows) const {
    PointerRows at;
    for (int row = 0; row < rows; ++row) {
        const PointerRows here = pointerRows(devices, rowTop(row) - 3, kRowStep, 1, kTextLeft, kTextLeft + kTextWidth);
        at.hovered = here.hovered == 0 ? row : at.hovered;
        at.clicked = here.clicked == 0 ? row : at.clicked;
    }
    return at;
}

TickEvents JoinScreen::step(const Devices& devices) {
    words_ = chooseAndBack(devices);
    findGames();
    ++ticks_;
    MenuKeys keys = menuKeys(devices);
    const std::vector<std::string> listed = entries();
    const int last = static_cast<int>(listed.size());
    for (const int key : devices.typed) {
        if (field_.type(key)) {
            cursor_ = 0;
            problem_.clear();
        }
    }
    cursor_ = std::min(cursor_, last);
    const PointerRows mouse = pointer(devices, last + 1);
    if (mouse.hovered >= 0) {
        cursor_ = mouse.hovered;
    }
    // A click on the field only puts the cursor in it; on an entry it joins.
    keys.choose = keys.choose || mouse.clicked > 0;
    if (keys.back) {
        back_ = true;
    } else if (keys.up || keys.down) {
        cursor_ = std::clamp(cursor_ + keys.rows(), 0, last);
    } else if (keys.choose) {
        join(cursor_ == 0 ? field_.text() : listed[static_cast<size_t>(cursor_ - 1)]);
    }
    return TickEvents();
}

void JoinScreen::join(const std::string& text) {
    std::string host;
    std::optional<uint16_t> port;
    std::string error;
    std::string code;
    if (!settings_.meeting.empty() && readInviteCode(text, &code, &error)) {
        OnlineOptions joining = options_;
        joining.host = false;
        joining.invite = true;
        joining.inviteCode = code;
        problem_.clear();
        MatchOpening watch;
        watch.failed = [this](const std::string& why) { problem_ = kNoMatch + why; };
        opening_ = openMatch_(joining, watch);
        return;
    }
    if (!parseHostPort(text, &host, &port, &error)) {
        problem_ = kNoAddress + error;
        return;
    }
    OnlineOptions joining = options_;
    joining.host = false;
    joining.address = host;
    joining.port = port.value_or(kDefaultPort);
    problem_.clear();
    cursor_ = 0;
    const std::string address = hostPortText(host, joining.port);
    // A friend's code typed with no meeting server set is tried as a host's name, which it may be.
    const bool readsAsCode = readInviteCode(text, &code, &error);
    MatchOpening watch;
    watch.began = [this, address] { remember(address); };
    watch.failed = [this, readsAsCode, text](const std::string& why) {
        problem_ = kNoMatch + (readsAsCode ? text + kCodeNeedsServers : why);
    };
    opening_ = openMatch_(joining, watch);
}

// An address that led to a match goes first among those joined before, in effect and in the file.
void JoinScreen::remember(const std::string& address) {
    rememberAddress(&settings_, address);
    std::string error;
    const auto inFile = [&](Settings* saved) { rememberAddress(saved, address); };
    if (!changeSettingsFile(settingsPath(), inFile, &error)) {
        problem_ = "The recent addresses were not saved: " + error;
        std::fprintf(stderr, "kickabout: settings not saved: %s\n", error.c_str());
    }
}

Next JoinScreen::next() {
    if (opening_) {
        return Next::open(std::move(opening_));
    }
    return back_ ? Next::back() : Next::stay();
}

void JoinScreen::resume() {
    back_ = false;
}

void JoinScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    drawTitle(frame, "JOIN A MATCH");
    const std::string asked = settings_.meeting.empty() ? "The host's address, as HOST or HOST:PORT (port " +
                                                              std::to_string(kDefaultPort) + " if none):"
                                                        : "The host's invite code, or its address as HOST[:PORT]:";
    drawLine(frame, asked, kTextLeft, kFieldTop - kRowStep - 4, kTextWidth, quietColour(frame));
    drawField(frame, kFieldTop);
    if (!problem_.empty()) {
        int y = kFieldTop + kRowStep + 4;
        for (const std::string& line : wrappedToWidth(problem_, kTextWidth, kProblemLines)) {
            drawLine(frame, line, kTextLeft, y, kTextWidth, warningColour(frame));
            y += kRowStep;
        }
    }
    drawEntries(frame, kListTop);
    drawHints(frame, "Up/Down: choose   " + words_.choose + ": join   " + words_.back + ": back");
}

// The field's box, the part of its text around the caret, and the caret when the cursor is on it.
void JoinScreen::drawField(BITMAP* frame, int y) const {
    const bool chosen = cursor_ == 0;
    if (chosen) {
        drawChosenBar(frame, kTextLeft, y, kTextLeft + kTextWidth);
    }
    rect(frame, kTextLeft - 4, y - 4, kTextLeft + kTextWidth + 4, y + text_height(font) + 3, inkColour(frame));
    // As many characters as fit, with room for the caret after the last, around the caret.
    const size_t fits = static_cast<size_t>(kTextWidth / text_length(font, "M") - 1);
    const std::string& text = field_.text();
    const size_t first = field_.caret() < fits ? 0 : field_.caret() - fits + 1;
    const std::string shown = text.substr(first, fits);
    drawLine(frame, shown, kTextLeft, y, kTextWidth, inkColour(frame));
    if (chosen && ticks_ / kCaretBlinkTicks % 2 == 0) {
        const int x = kTextLeft + text_length(font, text.substr(first, field_.caret() - first).c_str());
        vline(frame, x, y - 2, y + text_height(font) + 1, inkColour(frame));
    }
}

// The recent addresses, then the games on this network, each on a row the cursor can be on.
void JoinScreen::drawEntries(BITMAP* frame, int y) const {
    int row = 1;
    const auto entry = [&](const std::string& text) {
        if (cursor_ == row) {
            drawChosenBar(frame, kTextLeft, y, kTextLeft + kTextWidth);
        }
        drawLine(frame, text, kTextLeft, y, kTextWidth, inkColour(frame));
        y += kRowStep;
        ++row;
    };
    drawLine(frame, settings_.recentAddresses.empty() ? "Joined before: none yet" : "Joined before:", kTextLeft, y,
             kTextWidth, quietColour(frame));
    y += kRowStep + kHeadingGap;
    for (const std::string& address : settings_.recentAddresses) {
        entry(address);
    }
    y += kRowStep;
    drawLine(frame, found_.empty() ? "Games on this network: looking..." : "Games on this network:", kTextLeft, y,
             kTextWidth, quietColour(frame));
    y += kRowStep + kHeadingGap;
    for (const FoundGame& game : found_) {
        entry(describeFoundGame(game));
    }
}
