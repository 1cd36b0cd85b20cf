// OnlinePlay: the phases of an online match as the window shows them, and the lines on standard error.
#include "modes/OnlinePlay.h"

#include <allegro.h>

#include <cstdio>
#include <ctime>

#include "app/EventLog.h"
#include "render/ShownClock.h"
#include "render/GameFrame.h"
#include "camera/Camera.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"
#include "net/OnlineReplay.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "render/PausedFrame.h"
#include "render/ShadowedText.h"
#include "modes/HostAddresses.h"
#include "modes/ScreenLook.h"
#include "modes/ScreenKeys.h"
#include "files/TimeStamp.h"
#include "net/ReplayTurn.h"

static constexpr int kLineStep = 14;
// The waiting line during play sits this far above the frame's bottom edge.
static constexpr int kWaitingLineInset = 40;
static constexpr char kBackToMenu[] = "Esc: back to the menu";
static constexpr char kAgainOrBack[] = "Enter: play again   Esc: back to the menu";
static constexpr char kWaitingAgain[] = "Waiting for the other player to play again";
// A guest playing again tries to reach the host for this long: the host may choose it later.
static constexpr int kPlayAgainSeconds = 60;
static constexpr char kBeforeMatchHint[] = "Esc: back";
// Longer notices are broken between words to fit the frame's width in the library's 8-pixel font.
static constexpr size_t kLongestLine = 90;
// The path is said at the start of play, for about five seconds.
static constexpr int kPathShownTicks = 166;
// At full time today, the lines of the notice (where S saved, Enter's offer) centre here, above the result.
static constexpr int kResultNoticeMiddle = 120;
// Once this side's instant replay is over, the other side's may take a message's crossing longer to
// end: after this many ticks of that wait the frame says so.
static constexpr int kReplayWaitSaidAfterTicks = 8;
static constexpr char kOtherReplayLine[] = "Waiting for the other player";
static constexpr char kLeaveQuestion[] = "Leave the match?  Escape: leave   Enter: play on";
static constexpr char kInviteNeedsServers[] =
    "invite codes need a meeting server and a STUN server: set them in Options, Invite code servers, or in "
    "[online] of the settings file";

Steering onlineSteering(const KeyBindings& keys) {
    Steering steering;
    steering.red.add(std::make_unique<KeySetSource>(keys.red));
    steering.red.add(std::make_unique<PadSource>(PadSide::None, keys.buttons));
    return steering;
}

// Lines of text centred on the frame around `middle`, in the score line's ink over a black shadow.
static void drawCentredLines(BITMAP* frame, const std::vector<std::string>& lines, int middle) {
    const int depth = bitmap_color_depth(frame);
    const int ink = makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey);
    const int shadow = makecol_depth(depth, 0, 0, 0);
    int y = middle - static_cast<int>(lines.size()) * kLineStep / 2;
    for (const std::string& line : lines) {
        // A line too wide for the frame with its shadow (a long path) loses its middle.
        const std::string fitted = fittedToWidth(line, frame->w - 2 * kTextMargin - 1);
        drawShadowedLine(frame, fitted, frame->w / 2 - text_length(font, fitted.c_str()) / 2, y, ink, shadow);
        y += kLineStep;
    }
}

// The text broken between words into lines of at most kLongestLine characters.
static std::vector<std::string> wrapped(const std::string& text) {
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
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

// The event log's line on how the match went, for the scripts that measure online play in the window.
static std::string onlineSummary(const Session& session) {
    const SessionStats& stats = session.stats();
    return "online summary ticks=" + std::to_string(session.currentTick()) +
           " rollbacks=" + std::to_string(stats.rollbacks) + " max_rollback=" + std::to_string(stats.maxRollback) +
           " stalled_ticks=" + std::to_string(stats.stalledTicks) + " waited_ticks=" + std::to_string(stats.waitedTicks) +
           " extra_ticks=" + std::to_string(stats.extraTicks) +
           " desyncs=" + std::to_string(session.status() == SessionStatus::OutOfStep ? 1 : 0);
}

// This side shows instant replays when its settings do and its presentation is today's.
static OnlineOptions withInstantReplays(OnlineOptions options, const Settings& settings) {
    options.instantReplays = settings.instantReplays && !settings.classic;
    return options;
}

static void addSounds(const TickEvents& more, TickEvents* sounds) {
    for (int sound = 0; sound < kSoundCount; ++sound) {
        sounds->soundStarts[sound] += more.soundStarts[sound];
    }
}

OnlinePlay::OnlinePlay(AppContext& app, const OnlineOptions& options, std::unique_ptr<MatchLink> link,
                       const std::string& linkError, std::string recordPath, MillisecondClock clock,
                       std::unique_ptr<GameFinder> finder)
    : app_(app), options_(withInstantReplays(options, app.settings)), recordPath_(std::move(recordPath)),
      clock_(clock), game_(std::make_unique<Game>()), presenter_(app.settings, app.view, "menu"),
      finder_(options.host ? std::move(finder) : nullptr) {
    // The host's settings hold for both: a guest takes them from the welcome.
    game_->world.settings = matchSettingsOf(app_.settings);
    if (link) {
        HostServices services = hostServices(options_, link->port());
        match_ = std::make_unique<OnlineMatch>(options_, *game_, std::move(link), std::move(services), std::move(clock));
    } else {
        notice_ = wrapped("No online match: " + linkError);
        std::fprintf(stderr, "kickabout: No online match: %s\n", linkError.c_str());
        recorded_ = true;
    }
    addresses_ = localAddresses();
}

OnlinePlay::~OnlinePlay() {
    leave();
}

TickEvents OnlinePlay::step(const Devices& devices) {
    const TickInput input = tickInputFrom(devices, onlineSteering(app_.settings.keys), Camera::following(game_->prevBallPos));
    TickEvents sounds;
    if (!notice_.empty()) {
        if (canSave_ && devices.pressed[kSaveKey]) {
            save();
        }
        if (finishedMatch_) {
            viewer_ = presenter_.watchAgain(game_->screen, *game_, devices, finishedMatch_.get());
        }
        wantsAgain_ = againOffered_ && choosePressed(devices);
        done_ = input.escape;
        return sounds;
    }
    const OnlinePhase phase = match_->phase();
    reachedOther_ = reachedOther_ || phase == OnlinePhase::Agreeing || phase == OnlinePhase::Playing;
    if (phase == OnlinePhase::Playing) {
        if (!begun_ && opening_.began) {
            opening_.began();
        }
        begun_ = true;
        play(input, devices, &sounds);
    } else if (phase == OnlinePhase::Over) {
        end();
    } else if (input.escape) {
        leave();
        done_ = true;
    } else {
        match_->frame(SideInput());
        lookForGames();
        sayInviteCode();
    }
    return sounds;
}

void OnlinePlay::play(const TickInput& input, const Devices& devices, TickEvents* sounds) {
    // The first Escape asks, the match playing on meanwhile (it cannot wait); a second leaves, and the
    // other side is told; Enter plays on.
    const int escapes = devices.pressed[kQuitKey];
    if (escapes > 0 && (askingToLeave_ || escapes > 1)) {
        leave();
        record();
        done_ = true;
        return;
    }
    if (escapes > 0) {
        askingToLeave_ = true;
        logEvent("online asks to leave");
    } else if (askingToLeave_ && choosePressed(devices)) {
        askingToLeave_ = false;
    }
    Session& session = *match_->session();
    watchConfirmed(session);
    const TickEvents shown = replayTurn(session, presenter_, skipPressed(devices));
    const FrameReport report = match_->frame(input.red);
    if (playedTicks_++ == 0) {
        logEvent("online path " + pathLine());
        std::fprintf(stderr, "kickabout: %s; %s\n", pathLine().c_str(), sideLine().c_str());
    }
    *sounds = report.events;
    addSounds(shown, sounds);
    addSounds(confirmedSounds_, sounds);
    confirmedSounds_ = TickEvents();
    // Held after its own replay, this side waits for the other's to end, within the link's time (a side
    // that went away is said by the silence watch as in play).
    stalled_ = report.stalled;
    replayWaitTicks_ = session.waitsForOtherReplay() ? replayWaitTicks_ + 1 : 0;
    if (sounds->started(SoundGoal)) {
        std::fprintf(stderr, "kickabout: goal at tick %d: red %d, blue %d\n", match_->session()->currentTick(),
                     game_->world.redScore, game_->world.blueScore);
    }
}

// The presenter tells the match from the ticks both sides agree on, starting from the start state; the
// instant replays play only when both sides show them.
void OnlinePlay::watchConfirmed(Session& session) {
    if (watching_) {
        return;
    }
    watching_ = true;
    presenter_.allowReplays(session.holdsForReplays());
    confirmedMarks_ = marksOf(session.startState());
    session.watchConfirmed([this](int, const MatchState& state) {
        presenter_.afterTick(confirmedMarks_, state, &confirmedSounds_);
        confirmedMarks_ = marksOf(state);
    });
}

Next OnlinePlay::next() {
    if (viewer_) {
        return Next::open(std::move(viewer_));
    }
    if (wantsAgain_ && !done_) {
        return again();
    }
    return done_ ? Next::back() : Next::stay();
}

// A guest playing again that found nobody tries anew until its time is up; any other end is said.
bool OnlinePlay::retriesAgain() const {
    return againUntilMs_ > 0 && !options_.host && !begun_ && !reachedOther_ && clock_() < againUntilMs_;
}

// The next match over a fresh link, with the welcome and versions checked anew: nothing of this match
// can reach it. The host waits on the same port, or under the same invite code.
Next OnlinePlay::again() {
    OnlineOptions options = options_;
    if (invite_ != nullptr && options.host) {
        options.inviteCode = invite_->shownCode();
    }
    invite_ = nullptr;  // it goes with the link
    match_.reset();     // frees the port for the next match
    const int64_t until = againUntilMs_ > 0 ? againUntilMs_ : clock_() + int64_t{kPlayAgainSeconds} * 1000;
    return Next::replace(again_(options, until));
}

std::string OnlinePlay::screen() const {
    if (presenter_.replaying()) {
        return "";
    }
    if (!notice_.empty()) {
        return "online over";
    }
    return match_ && match_->phase() == OnlinePhase::Playing ? "online match" : "online waiting";
}

bool OnlinePlay::idle(int milliseconds) {
    if (!notice_.empty() || done_) {
        return false;
    }
    match_->idle(milliseconds);
    return true;
}

void OnlinePlay::close() {
    leave();
    record();
}

void OnlinePlay::end() {
    const Session* const session = match_->session();
    const std::string why = match_->message();
    if (retriesAgain()) {
        leave();
        wantsAgain_ = true;
        return;
    }
    if (!begun_ && opening_.failed) {
        std::fprintf(stderr, "kickabout: %s\n", why.c_str());
        leave();
        opening_.failed(why);
        done_ = true;
        return;
    }
    notice_ = wrapped(why);
    if (session != nullptr) {
        std::fprintf(stderr, "kickabout: online match over at tick %d: red %d, blue %d\n", session->currentTick(),
                     game_->world.redScore, game_->world.blueScore);
    }
    std::fprintf(stderr, "kickabout: %s\n", why.c_str());
    leave();
    record();
    againOffered_ = begun_ && again_ != nullptr;
    if (session != nullptr && session->status() == SessionStatus::Finished) {
        finishedMatch_ = std::make_unique<Replay>(confirmedReplay(*session));
    }
    if (session != nullptr && session->confirmedTick() > 0) {
        canSave_ = true;
        // The clock goes down one a tick: where it stood at the last tick both sides agreed on.
        const int clock = game_->world.matchClock + session->currentTick() - session->confirmedTick();
        notice_.push_back(finishedMatch_ ? "S: save the match"
                                         : "S: save the match up to " + shownClockText(clock) + " on the clock");
    }
}

void OnlinePlay::leave() {
    if (!match_) {
        return;
    }
    const Session* const session = match_->session();
    if (session != nullptr && !summarised_) {
        summarised_ = true;
        logEvent(onlineSummary(*session));
    }
    match_->leave();
}

// --record's file gets the match as far as both sides confirmed it, once.
void OnlinePlay::record() {
    if (recorded_ || recordPath_.empty() || !match_) {
        return;
    }
    recorded_ = true;
    const Session* const session = match_->session();
    if (session == nullptr || session->confirmedTick() == 0) {
        return;
    }
    std::string error;
    if (!writeReplayFile(recordPath_, confirmedReplay(*session), &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
    }
}

void OnlinePlay::save() {
    canSave_ = false;
    std::string path;
    std::string error;
    savedLine_ = saveReplayInFolder(confirmedReplay(*match_->session()), localNow(), &path, &error)
                     ? "Saved to " + path
                     : "Not saved: " + error;
    notice_.back() = savedLine_;
    std::fprintf(stderr, "kickabout: %s\n", savedLine_.c_str());
}

// The code goes to standard error and the event log as well, once, for whoever hosts from a terminal.
void OnlinePlay::sayInviteCode() {
    if (invite_ == nullptr || invite_->shownCode().empty() || toldCode_) {
        return;
    }
    toldCode_ = true;
    std::fprintf(stderr, "kickabout: invite code: %s\n", invite_->shownCode().c_str());
    logEvent("online invite code " + invite_->shownCode());
}

void OnlinePlay::lookForGames() {
    if (!finder_) {
        return;
    }
    if (waitingTicks_++ % kFinderAskTicks == 0) {
        finder_->ask();
    }
    finder_->collect();
    found_ = finder_->games();
}

std::vector<std::string> hostWaitingLines(uint16_t port, const PortMapping* mapping, const std::string& localAddresses,
                                          const std::vector<FoundGame>& games) {
    std::vector<std::string> lines = {"Waiting for a player on UDP port " + std::to_string(port)};
    for (const std::string& line : hostAddressLines(mapping, port, localAddresses, games)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> OnlinePlay::inviteLines() const {
    const std::string& code = invite_->shownCode();
    if (options_.host && code.empty()) {
        return {"Getting an invite code from the meeting server " + app_.settings.meeting + "..."};
    }
    if (options_.host) {
        return {"Invite code:  " + code, "", "Tell it to your friend by any chat: they choose Join a match and type it.",
                "Waiting for them on UDP port " + std::to_string(match_->link().port())};
    }
    return {"Meeting the host of " + options_.inviteCode + " through " + app_.settings.meeting + "..."};
}

std::string OnlinePlay::sideLine() const {
    return options_.host ? "You play red, with your red keys"
                         : "You play blue, with the keys you use for red or a gamepad";
}

std::string OnlinePlay::pathLine() const {
    if (!match_ || match_->phase() == OnlinePhase::Connecting) {
        return "";
    }
    if (invite_ != nullptr) {
        switch (invite_->path()) {
            case InvitePath::Direct:
                return "Connected direct";
            case InvitePath::Punched:
                return "Connected: punched through";
            case InvitePath::Relayed:
                return "Connected: relayed by " + invite_->relayServer();
            case InvitePath::None:
                return "";
        }
    }
    const PortMapper* const mapper = match_->portMapper();
    const bool opened = mapper != nullptr && mapper->mapping().state == MappingState::Opened;
    return opened ? "Connected through your router's opened port" : "Connected direct";
}

std::vector<std::string> OnlinePlay::waitingLines() const {
    std::vector<std::string> lines;
    if (againUntilMs_ > 0) {
        lines.push_back(kWaitingAgain);
    }
    if (invite_ != nullptr) {
        for (const std::string& line : inviteLines()) {
            lines.push_back(line);
        }
    } else if (options_.host) {
        const PortMapper* const mapper = match_->portMapper();
        const PortMapping mapping = mapper != nullptr ? mapper->mapping() : PortMapping();
        for (const std::string& line :
             hostWaitingLines(match_->link().port(), mapper != nullptr ? &mapping : nullptr, addresses_, found_)) {
            for (const std::string& part : wrapped(line)) {
                lines.push_back(part);
            }
        }
        if (app_.settings.meeting.empty()) {
            lines.push_back("");
            for (const std::string& part : wrapped(std::string("To play behind any router, ") + kInviteNeedsServers)) {
                lines.push_back(part);
            }
        }
    } else {
        lines.push_back(match_->message());
    }
    if (!pathLine().empty()) {
        lines.push_back(pathLine());
    }
    return lines;
}

// Before the match: the screens' panel with the side's title, the first line (what is waited for, or
// what went wrong) in the colour of questions or of refusals, the rest in ink, and Escape's hint.
void OnlinePlay::drawBeforeMatch(BITMAP* frame, const std::vector<std::string>& lines, bool failed) const {
    drawBackdrop(frame);
    drawTitle(frame, options_.host ? "HOST A MATCH" : "JOIN A MATCH");
    int y = kContentTop + 2 * kRowStep;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int colour = i > 0 ? inkColour(frame) : failed ? warningColour(frame) : askingColour(frame);
        drawCentredLine(frame, lines[i], y, colour);
        y += i == 0 ? 2 * kRowStep : kRowStep;
    }
    drawHints(frame, kBeforeMatchHint);
}

void OnlinePlay::draw(BITMAP* frame) const {
    if (!begun_ && (!notice_.empty() || match_->phase() != OnlinePhase::Playing)) {
        drawBeforeMatch(frame, notice_.empty() ? waitingLines() : notice_, !notice_.empty());
        return;
    }
    presenter_.draw(frame, *game_, game_->menuCursor, finishedMatch_ != nullptr);
    if (showsResultStory()) {
        // The story's keys say S, R and Escape; what S did, and Enter's offer, go above the picture.
        std::vector<std::string> lines = {savedLine_};
        lines.push_back(againOffered_ ? "Enter: play again" : "");
        drawCentredLines(frame, lines, kResultNoticeMiddle);
        return;
    }
    if (!notice_.empty()) {
        std::vector<std::string> lines = notice_;
        lines.push_back("");
        lines.push_back(againOffered_ ? kAgainOrBack : kBackToMenu);
        dimFrame(frame);
        drawCentredLines(frame, lines, frame->h / 2);
        return;
    }
    if (askingToLeave_) {
        drawCentredLines(frame, {kLeaveQuestion}, frame->h / 2);
    }
    if (presenter_.replaying()) {
        return;
    }
    if (saysOtherReplay()) {
        drawInstantReplayMark(frame, kOtherReplayLine);
        return;
    }
    if (playedTicks_ < kPathShownTicks) {
        drawCentredLines(frame, {pathLine(), sideLine()}, frame->h - kWaitingLineInset - 2 * kLineStep);
    }
    const int secondsLeft = match_->session()->interruptedSecondsLeft();
    if (secondsLeft > 0) {
        drawCentredLines(frame, interruptedLines(secondsLeft), frame->h / 2);
    } else if (stalled_) {
        drawCentredLines(frame, {"Waiting for the other player..."}, frame->h - kWaitingLineInset);
    }
}

bool OnlinePlay::saysOtherReplay() const {
    return notice_.empty() && replayWaitTicks_ > kReplayWaitSaidAfterTicks;
}

// Today's result screen at full time: the designed picture with the story the presenter tells.
bool OnlinePlay::showsResultStory() const {
    const Session* const session = match_ ? match_->session() : nullptr;
    return presenter_.presentation() == Presentation::Today && session != nullptr &&
           session->status() == SessionStatus::Finished &&
           (game_->screen == Screen::RedWins || game_->screen == Screen::BlueWins);
}

bool inviteOptions(const Settings& settings, const OnlineOptions& options, InviteOptions* invite, std::string* error) {
    if (settings.meeting.empty() || settings.stun.empty()) {
        *error = kInviteNeedsServers;
        return false;
    }
    invite->host = options.host;
    invite->code = options.inviteCode;
    invite->port = options.port;
    invite->turnCredentials = {settings.turnUser, settings.turnPassword};
    const bool read = readServerAddress(settings.meeting, kDefaultMeetingPort, &invite->meeting, error) &&
                      readServerAddress(settings.stun, kDefaultStunPort, &invite->stun, error) &&
                      (settings.turn.empty() || readServerAddress(settings.turn, kDefaultStunPort, &invite->turn, error));
    return read;
}

// The screen of an online match, as makeOnlineMode says; null only when `opening` hears why not.
static std::unique_ptr<OnlinePlay> openOnlinePlay(AppContext& app, const OnlineOptions& options,
                                                  const std::string& recordPath, const MatchOpening& opening) {
    std::string error;
    std::unique_ptr<MatchLink> link;
    InviteLink* invite = nullptr;
    InviteOptions meeting;
    if (!options.invite) {
        link = openMatchLink(options, &error);
    } else if (inviteOptions(app.settings, options, &meeting, &error)) {
        std::unique_ptr<InviteLink> met = InviteLink::start(meeting, &error);
        invite = met.get();
        link = std::move(met);
    }
    if (!link && opening.failed) {
        std::fprintf(stderr, "kickabout: No online match: %s\n", error.c_str());
        opening.failed(error);
        return nullptr;
    }
    const bool looksAround = options.host && options.portMapping && !options.invite;
    std::unique_ptr<GameFinder> finder = looksAround ? std::make_unique<GameFinder>() : nullptr;
    auto mode = std::make_unique<OnlinePlay>(app, options, std::move(link), error, recordPath, steadyMilliseconds,
                                             std::move(finder));
    mode->watchInvite(invite);
    mode->watchOpening(opening);
    mode->offerAgain([&app, recordPath](const OnlineOptions& next, int64_t untilMs) {
        std::unique_ptr<OnlinePlay> again = openOnlinePlay(app, next, recordPath, MatchOpening());
        again->playingAgain(untilMs);
        return again;
    });
    return mode;
}

std::unique_ptr<Mode> makeOnlineMode(AppContext& app, const OnlineOptions& options, const std::string& recordPath,
                                     const MatchOpening& opening) {
    return openOnlinePlay(app, options, recordPath, opening);
}

OnlineModeFactory onlineModeFactory(AppContext& app, const std::string& recordPath) {
    return [&app, recordPath](const OnlineOptions& options, const MatchOpening& opening) {
        return makeOnlineMode(app, options, recordPath, opening);
    };
}
