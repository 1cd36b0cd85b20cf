// OnlineScreen: its two entries, what each opens, and its frame.
#include "modes/OnlineScreen.h"

#include <algorithm>

#include "modes/ScreenKeys.h"
#include "modes/ScreenLook.h"

// Turns each tick's input into a cursor move, a way back or a newly built screen, and draws the
// two entries with a line of explanation under each. step only notes the outcome, in opening_ or
// back_, and next turns that into the change of screen. The pointer's bands in step and the text
// in draw are laid out from the same constants, so moving one entry moves both together.
static constexpr int kFirstEntryTop = 220;
static constexpr int kEntryStep = 40;
// The pointer's band of an entry starts this far above its first line.
static constexpr int kPointerPad = 4;

OnlineScreen::OnlineScreen(Settings& settings, const OnlineOptions& options, OnlineModeFactory openMatch,
                           std::function<std::unique_ptr<GameFinder>()> newFinder)
    : settings_(settings), options_(options), openMatch_(std::move(openMatch)), newFinder_(std::move(newFinder)) {}

TickEvents OnlineScreen::step(const Devices& devices) {
    words_ = chooseAndBack(devices);
    MenuKeys keys = menuKeys(devices);
    // An entry's band: its two lines and the gap below them.
    const PointerRows pointer = pointerRows(devices, kFirstEntryTop - kPointerPad, kEntryStep, kEntries, kTextLeft,
                                            kTextLeft + kTextWidth);
    // A negative row means the pointer is on no entry, which leaves the cursor to the keys. The
    // hover is applied before the choice below, because the choice goes by cursor_ and not by the
    // clicked row.
    if (pointer.hovered >= 0) {
        cursor_ = pointer.hovered;
    }
    keys.choose = keys.choose || pointer.clicked >= 0;
    // One tick does one thing at most: going back wins over moving, and moving over choosing.
    if (keys.back) {
        back_ = true;
    } else if (keys.up || keys.down) {
        // The cursor stops at the ends and does not wrap: Up on Host gives clamp(-1, 0, 1), which
        // is 0.
        cursor_ = std::clamp(cursor_ + keys.rows(), 0, kEntries - 1);
    } else if (keys.choose && cursor_ == Host) {
        // A copy, so that options_ stays as it was given for the next match hosted or joined from
        // here.
        OnlineOptions hosting = options_;
        hosting.host = true;
        // With a meeting server the friend needs only a code, and the router is left alone.
        hosting.invite = !settings_.meeting.empty();
        hosting.answerDiscovery = !hosting.invite;
        hosting.portMapping = settings_.portMapping && !hosting.invite;
        // If this gives null, next sees nothing to open and the screen stays.
        opening_ = openMatch_(hosting, MatchOpening());
    } else if (keys.choose) {
        opening_ = std::make_unique<JoinScreen>(settings_, options_, openMatch_, newFinder_());
    }
    return TickEvents();
}

Next OnlineScreen::next() {
    if (opening_) {
        return Next::open(std::move(opening_));
    }
    // back_ stays set until resume clears it, so coming back to this screen does not leave it
    // again at once.
    return back_ ? Next::back() : Next::stay();
}

void OnlineScreen::draw(BITMAP* frame) const {
    drawBackdrop(frame);
    drawTitle(frame, "PLAY ONLINE");
    // In the order of Entry, since the loop below compares the index with cursor_. Built for each
    // frame, so a meeting server set meanwhile shows here.
    const struct {
        const char* name;
        std::string about;
    } entries[kEntries] = {
        {"Host a match", settings_.meeting.empty()
                             ? "Wait for a friend to join, on UDP port " + std::to_string(options_.port)
                             : "Get an invite code for a friend, through " + settings_.meeting},
        {"Join a match", kJoinAbout},
    };
    for (int entry = 0; entry < kEntries; ++entry) {
        const int y = kFirstEntryTop + entry * kEntryStep;
        if (entry == cursor_) {
            drawChosenBar(frame, kTextLeft, y, kTextLeft + kTextWidth, 2);
        }
        drawLine(frame, entries[entry].name, kTextLeft, y, kTextWidth, inkColour(frame));
        drawLine(frame, entries[entry].about, kTextLeft + kAboutIndent, y + kRowStep, kTextWidth - kAboutIndent,
                 quietColour(frame));
    }
    if (settings_.meeting.empty()) {
        const int y = kFirstEntryTop + kEntries * kEntryStep + kRowStep;
        drawLine(frame, "Invite codes, which work behind any router, need a meeting server:", kTextLeft, y, kTextWidth,
                 quietColour(frame));
        drawLine(frame, "set meeting and stun in [online] of the settings file, or on Options.", kTextLeft,
                 y + kRowStep, kTextWidth, quietColour(frame));
    }
    drawHints(frame, "Up/Down: choose   " + words_.choose + ": go   " + words_.back + ": back");
}
