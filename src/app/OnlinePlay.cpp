// OnlinePlay: the phases of an online match as the window shows them, and the lines on standard error.
#include "app/OnlinePlay.h"

#include <allegro.h>

#include <cstdio>
#include <ctime>

#include "input/ReadInput.h"
#include "net/OnlineReplay.h"
#include "replay/ReplayFolder.h"
#include "render/PausedFrame.h"
#include "render/ShadowedText.h"

// Carries one online match from waiting through play to its closing notice, a tick at a time. A
// notice_ with lines in it means the match could not start or is over; tick tests it first, so the
// code after that test can rely on match_ being there. Otherwise the match's phase picks play, end
// or the waiting picture, each composed in the view's back buffer. Escape while waiting, playing
// or reading the notice sets done_ and sends the game to its menu.
static constexpr int kLineStep = 14;
// The waiting line during play sits this far above the frame's bottom edge.
static constexpr int kWaitingLineInset = 40;
static constexpr char kBackToMenu[] = "Esc: back to the menu";
// Longer notices are broken between words to fit the frame's width in the library's 8-pixel font.
static constexpr size_t kLongestLine = 90;

KeyBindings onlineBindings(const KeyBindings& keys) {
    KeyBindings online = keys;
    online.blue = SideKeys();
    return online;
}

// Lines of text centred on the frame around `middle`, in the score line's ink over a black shadow.
static void drawCentredLines(BITMAP* frame, const std::vector<std::string>& lines, int middle) {
    const int depth = bitmap_color_depth(frame);
    const int ink = makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey);
    const int shadow = makecol_depth(depth, 0, 0, 0);
    // Half the block's height above the middle: four lines start 28 pixels up.
    int y = middle - static_cast<int>(lines.size()) * kLineStep / 2;
    for (const std::string& line : lines) {
        const int x = frame->w / 2 - text_length(font, line.c_str()) / 2;
        // The shadow goes down first, one pixel right and below, so the ink covers it; -1 leaves
        // the background untouched.
        textout_ex(frame, font, line.c_str(), x + 1, y + 1, shadow, -1);
        textout_ex(frame, font, line.c_str(), x, y, ink, -1);
        y += kLineStep;
    }
}

// The text broken between words into lines of at most kLongestLine characters.
static std::vector<std::string> wrapped(const std::string& text) {
    // Begins with one empty line, so the result has at least one entry even for empty text. tick
    // relies on this: an empty closing message must still leave notice_ non-empty.
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        // The 1 is the joining space: after 84 characters a 5-letter word makes 90 and stays, a
        // 6-letter word starts a new line. A word longer than the limit gets a line of its own,
        // unbroken.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kLongestLine) {
            lines.emplace_back();
        }
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = space == std::string::npos ? text.size() : space + 1;
    }
    return lines;
}

// What the match shows while the other side is silent: it holds, and ends when the count reaches 0.
static std::vector<std::string> interruptedLines(int secondsLeft) {
    return {"Connection interrupted", "The match goes on when the other player is back; it ends in " +
                                          std::to_string(secondsLeft) + (secondsLeft == 1 ? " second" : " seconds")};
}

OnlinePlay::OnlinePlay(Game& game, const View& view, const OnlineOptions& options)
    : game_(game), view_(view), options_(options) {
    std::string error;
    // On failure match_ stays null and notice_ is filled, which keeps tick in its notice branch.
    match_ = OnlineMatch::start(options_, game_, &error);
    if (!match_) {
        notice_ = wrapped("No online match: " + error);
        std::fprintf(stderr, "kickabout: No online match: %s\n", error.c_str());
    }
    addresses_ = localAddresses();
}

TickEvents OnlinePlay::tick(const TickInput& input, bool saveHeld) {
    TickEvents sounds;
    if (!notice_.empty()) {
        if (canSave_ && saveArmed_ && saveHeld) {
            save();
        }
        // Remembers whether the save key was up on this tick, so a key that stays down is not
        // taken for a new press.
        saveArmed_ = !saveHeld;
        if (input.escape) {
            done_ = true;
            game_.leaveToMenu();
        }
        drawNotice();
        return sounds;
    }
    const OnlinePhase phase = match_->phase();
    if (phase == OnlinePhase::Playing) {
        play(input, &sounds);
    } else if (phase == OnlinePhase::Over) {
        // Fills notice_, so this branch runs once; from the next tick the notice branch above
        // takes over.
        end();
        drawNotice();
    } else if (input.escape) {
        match_->leave();
        done_ = true;
        game_.leaveToMenu();
    } else {
        // The match still gets its call while waiting, with a default input, so keys held on this
        // screen do not reach it.
        match_->frame(SideInput());
        drawWaiting();
    }
    return sounds;
}

void OnlinePlay::play(const TickInput& input, TickEvents* sounds) {
    if (input.escape) {
        // Escape leaves at once; the other side is told.
        leave();
        done_ = true;
        game_.leaveToMenu();
        return;
    }
    // The host plays with the red keys alone; a joining player may use either side's keys.
    const SideInput local = options_.host ? input.red : eitherOf(input.red, input.blue);
    const FrameReport report = match_->frame(local);
    *sounds = report.events;
    if (sounds->started(SoundGoal)) {
        std::fprintf(stderr, "kickabout: goal at tick %d: red %d, blue %d\n", match_->session()->currentTick(),
                     game_.world.redScore, game_.world.blueScore);
    }
    drawMatch();
    // Read after drawMatch so the text lies over the picture. When the match is both interrupted
    // and stalled, the countdown is the line shown.
    const int secondsLeft = match_->session()->interruptedSecondsLeft();
    if (secondsLeft > 0) {
        drawCentredLines(view_.backBuffer, interruptedLines(secondsLeft), view_.backBuffer->h / 2);
    } else if (report.stalled) {
        drawCentredLines(view_.backBuffer, {"Waiting for the other player..."},
                         view_.backBuffer->h - kWaitingLineInset);
    }
}

void OnlinePlay::end() {
    // Null when the match ended without a session; then there is no score to report and nothing to
    // save. The pointer is used again after leave() below, and save() asks for the session on a
    // later tick, so leave() must keep it alive.
    const Session* const session = match_->session();
    const std::string why = match_->message();
    notice_ = wrapped(why);
    if (session != nullptr) {
        std::fprintf(stderr, "kickabout: online match over at tick %d: red %d, blue %d\n", session->currentTick(),
                     game_.world.redScore, game_.world.blueScore);
    }
    std::fprintf(stderr, "kickabout: %s\n", why.c_str());
    match_->leave();
    if (session != nullptr && session->confirmedTick() > 0) {
        canSave_ = true;
        // Must stay the last line of notice_: save() overwrites the back entry with its outcome.
        notice_.push_back("S: save the match up to tick " + std::to_string(session->confirmedTick()));
    }
}

void OnlinePlay::save() {
    // Cleared before the attempt, so there is one try per match, whether or not it succeeds.
    canSave_ = false;
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    std::string path;
    std::string error;
    notice_.back() = saveReplayInFolder(confirmedReplay(*match_->session()), when, &path, &error)
                         ? "Saved to " + path
                         : "Not saved: " + error;
    std::fprintf(stderr, "kickabout: %s\n", notice_.back().c_str());
}

void OnlinePlay::leave() {
    // match_ is null when the match could not start.
    if (match_) {
        match_->leave();
    }
}

void OnlinePlay::drawWaiting() {
    std::vector<std::string> lines;
    if (options_.host) {
        lines.push_back("Waiting for a player on UDP port " + std::to_string(match_->link().port()));
        lines.push_back(addresses_.empty() ? "This machine has no network address but its own"
                                           : "This machine: " + addresses_);
        const PortMapper* const mapper = match_->portMapper();
        if (mapper != nullptr) {
            // Wrapped because the description can be longer than a line; without a port mapper
            // these lines are left out.
            for (const std::string& line : wrapped(describeMapping(mapper->mapping(), mapper->port(), addresses_))) {
                lines.push_back(line);
            }
        }
    } else {
        lines.push_back(match_->message());
    }
    lines.push_back("");
    lines.push_back(kBackToMenu);
    drawMatch();
    // Dimmed between the match and the text, so the words keep their full brightness.
    dimFrame(view_.backBuffer);
    drawCentredLines(view_.backBuffer, lines, view_.backBuffer->h / 2);
}

void OnlinePlay::drawMatch() {
    // The view state is kept between ticks and must be brought up to date with the game before the
    // draw that reads it.
    viewState_.follow(game_);
    view_.draw(game_, viewState_);
}

void OnlinePlay::drawNotice() {
    // A copy, as this runs every tick of the notice: the closing lines must not pile up in notice_
    // or displace the save line from its end.
    std::vector<std::string> lines = notice_;
    lines.push_back("");
    lines.push_back(kBackToMenu);
    drawMatch();
    dimFrame(view_.backBuffer);
    drawCentredLines(view_.backBuffer, lines, view_.backBuffer->h / 2);
}
