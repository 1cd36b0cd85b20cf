// kickabout-netpeer: one side of an online match with no window and no sound, steered from a script,
// for tests and measurements. Prints one summary line when the match ends.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/Headless.h"
#include "common/WholeNumber.h"
#include "match-trace/Script.h"
#include "meeting/InviteLink.h"
#include "modes/HostAddresses.h"
#include "moments/GoalShow.h"
#include "net/Address.h"
#include "net/OnlineMatch.h"
#include "net/OnlineReplay.h"
#include "net/ReplayTurn.h"
#include "replay/ReplayFile.h"

// The exit status separates a command line that cannot be used (2) from a run that went wrong (1),
// so a calling script can tell them apart. A match that ends unfinished, an unreadable replay and
// a search that finds no game all give 1.
static constexpr int kUsageError = 2;
static constexpr int kMatchError = 1;
static constexpr int kLongestTickMs = 1000;
// A host that no guest joins within this long gives up.
static constexpr int kHostWaitSeconds = 60;
static constexpr int kMostTicks = 10 * kMatchTicks;

// Set by SIGINT or SIGTERM: the peer leaves as a player would, taking its router's forward away.
static volatile std::sig_atomic_t stopRequested = 0;

// The handler only sets a flag, as little else may be done inside a signal handler. The loop in
// play reads it between turns, and main then leaves the match and prints its summary in the
// ordinary way.
static void onStopSignal(int) {
    stopRequested = 1;
}

// Filled by readOption one option at a time. The fields that depend on several options, such as
// online.host and meeting.host, are settled by parseArguments only after the last argument is
// read.
struct PeerOptions {
    OnlineOptions online;
    bool invite = false;  // meets through the meeting server under an invite code
    InviteOptions meeting;
    int ticks = 0;
    Script script;
    std::string replayOut;
    bool skipsReplays = false;  // with instant replays: the peer's player skips each as it starts
};

// Returns the exit status so that a caller can print the problem and give up in one return
// statement. The text goes to standard error, which leaves standard output to the results.
static int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "kickabout-netpeer: %s\n"
                 "usage: kickabout-netpeer (--host [--port N] [--no-port-mapping] | --join HOST:PORT) --ticks N\n"
                 "                         [--script FILE] [--delay D] [--tick-ms MS] [--replay-out FILE]\n"
                 "                         [--instant-replays watch|skip]\n"
                 "       kickabout-netpeer (--host [--port N] --invite | --join CODE) --meeting HOST[:PORT]\n"
                 "                         --stun HOST[:PORT] [--turn HOST[:PORT] --turn-user U --turn-password P]\n"
                 "                         --ticks N [the options above]\n"
                 "       kickabout-netpeer --replay-checksum FILE   (plays a replay again, prints its last checksum)\n"
                 "       kickabout-netpeer --find                   (lists the games hosted on this network)\n",
                 problem.c_str());
    return kUsageError;
}

// Hands its message back in `problem` instead of printing it, so that parseArguments shows it
// above the usage text. The script is read while the arguments are, so a malformed one ends the
// run before any link is opened.
static bool readScript(const char* path, Script* script, std::string* problem) {
    std::ifstream file(path);
    if (!file) {
        *problem = std::string("cannot read script ") + path;
        return false;
    }
    std::string error;
    if (!parseScript(file, script, &error)) {
        *problem = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

// Reads one option with its value; false with `problem` set when it is unknown or its value is bad.
static bool readOption(const char* name, const char* value, PeerOptions* o, bool* sawTicks, std::string* problem) {
    const std::string option = name;
    if (option == "--port") {
        int port = 0;
        // The number is read as an int and narrowed to 16 bits only after the range check, so a
        // port that is too high is refused and not wrapped round to another one.
        if (!parseWholeNumber(value, 0, &port, kHighestPort)) {
            *problem = "--port takes a number from 0 (any free port) to " + std::to_string(kHighestPort);
            return false;
        }
        o->online.port = static_cast<uint16_t>(port);
    } else if (option == "--meeting") {
        // Naming a meeting server is enough to make this an invite match. A guest therefore gives
        // no --invite, and parseArguments checks the rest of the combination.
        o->invite = true;
        // On success the || stops there and `problem` is left alone. On failure the comma
        // expression puts the option's name before the message and yields false, so the caller
        // gets both from one return. --turn and --stun do the same.
        return readServerAddress(value, kDefaultMeetingPort, &o->meeting.meeting, problem) ||
               (*problem = "--meeting: " + *problem, false);
    } else if (option == "--turn") {
        return readServerAddress(value, kDefaultStunPort, &o->meeting.turn, problem) ||
               (*problem = "--turn: " + *problem, false);
    } else if (option == "--turn-user") {
        o->meeting.turnCredentials.user = value;
    } else if (option == "--turn-password") {
        o->meeting.turnCredentials.password = value;
    } else if (option == "--stun") {
        return readServerAddress(value, kDefaultStunPort, &o->meeting.stun, problem) ||
               (*problem = "--stun: " + *problem, false);
    } else if (option == "--join") {
        // The port stays empty when the text names only a host, which is how a missing port is
        // told from a given one; kDefaultPort then takes its place.
        std::optional<uint16_t> port;
        if (!parseHostPort(value, &o->online.address, &port, problem)) {
            *problem = "--join: " + *problem;
            return false;
        }
        o->online.port = port.value_or(kDefaultPort);
    } else if (option == "--ticks") {
        *sawTicks = parseWholeNumber(value, 1, &o->ticks, kMostTicks);
        *problem = "--ticks takes a number from 1 to " + std::to_string(kMostTicks);
        // The message is written before the outcome is known, here and in the options below. That
        // does no harm, because the caller reads `problem` only after a false return.
        return *sawTicks;
    } else if (option == "--delay") {
        *problem = "--delay takes a number of ticks from 0 to " + std::to_string(kMaxInputDelay);
        return parseWholeNumber(value, 0, &o->online.delay, kMaxInputDelay);
    } else if (option == "--tick-ms") {
        *problem = "--tick-ms takes a number of milliseconds from 1 to " + std::to_string(kLongestTickMs);
        return parseWholeNumber(value, 1, &o->online.tickMs, kLongestTickMs);
    } else if (option == "--script") {
        return readScript(value, &o->script, problem);
    } else if (option == "--replay-out") {
        o->replayOut = value;
    } else if (option == "--instant-replays") {
        *problem = "--instant-replays takes watch or skip";
        // Both words turn the instant replays on, so this flag also tells whether the value was a
        // known one: "watch" gives true and false, "skip" gives true and true, and anything else
        // leaves it false and is refused.
        o->online.instantReplays = std::strcmp(value, "watch") == 0 || std::strcmp(value, "skip") == 0;
        o->skipsReplays = std::strcmp(value, "skip") == 0;
        return o->online.instantReplays;
    } else {
        *problem = "unknown option " + option;
        return false;
    }
    return true;
}

// Options may come in any order, so the loop only collects them and the rules between them are
// checked after it. The one exception is byCode, which is found beforehand because it decides how
// the value of --join is read, even when --meeting comes later.
static int parseArguments(int argc, char** argv, PeerOptions* o) {
    bool sawHost = false;
    bool sawJoin = false;
    bool sawTicks = false;
    bool noPortMapping = false;
    bool sawInvite = false;
    // With a meeting server, --join takes an invite code rather than an address.
    const bool byCode = std::find(argv + 1, argv + argc, std::string("--meeting")) != argv + argc;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--host") == 0) {
            sawHost = true;
            continue;
        }
        if (std::strcmp(argv[i], "--no-port-mapping") == 0) {
            noPortMapping = true;
            continue;
        }
        if (std::strcmp(argv[i], "--invite") == 0) {
            sawInvite = true;
            continue;
        }
        // The three options without a value have been dealt with above, so whatever is left needs
        // one. This check must come before argv[i + 1] is read below.
        if (i + 1 >= argc) {
            return usage(std::string(argv[i]) + " needs a value");
        }
        sawJoin = sawJoin || std::strcmp(argv[i], "--join") == 0;
        std::string problem;
        // An invite code goes to the meeting options and online.address stays unset. Without
        // --meeting the same option falls through to readOption, which reads it as HOST:PORT.
        if (byCode && std::strcmp(argv[i], "--join") == 0) {
            if (!readInviteCode(argv[i + 1], &o->meeting.code, &problem)) {
                return usage("--join: " + problem);
            }
        } else if (!readOption(argv[i], argv[i + 1], o, &sawTicks, &problem)) {
            return usage(problem);
        }
        // Steps over the value just used; the loop's own step then moves on to the next option.
        ++i;
    }
    if (o->invite || sawInvite) {
        // The two must agree. A host with --meeting but no --invite gives true against false and
        // is refused, as is a guest with --invite; a guest with --meeting and a code gives false
        // on both and passes.
        if (sawHost != sawInvite) {
            return usage("--invite goes with --host, and a host with --meeting needs --invite");
        }
        // An empty host name means that the option was not given.
        if (o->meeting.meeting.host.empty() || o->meeting.stun.host.empty()) {
            return usage("invite codes need both --meeting and --stun");
        }
        const TurnCredentials& credentials = o->meeting.turnCredentials;
        // A relay is optional, but once one is named both its user and its password must be there.
        if (!o->meeting.turn.host.empty() && (credentials.user.empty() || credentials.password.empty())) {
            return usage("--turn needs --turn-user and --turn-password");
        }
        o->invite = true;
        // openLink starts an invite link from the meeting options alone, so the side and the port
        // have to be copied into them. This happens after the loop, when --port has been read
        // wherever it stood.
        o->meeting.host = sawHost;
        o->meeting.port = o->online.port;
    }
    // Equal means both or neither: a peer is exactly one side of the match.
    if (sawHost == sawJoin) {
        return usage("give either --host or --join");
    }
    if (!sawTicks) {
        return usage("--ticks is required");
    }
    if (noPortMapping && !sawHost) {
        return usage("--no-port-mapping goes with --host");
    }
    o->online.host = sawHost;
    // Only a host reached directly asks the router for a forward or answers searches on the local
    // network. A guest does neither, nor does a host whose guest comes through the meeting server.
    o->online.portMapping = sawHost && !noPortMapping && !o->invite;
    o->online.answerDiscovery = sawHost && !o->invite;
    return 0;
}

// The script's keyboard names steer this side's human; joystick names steer nothing here.
static SideInput sideInputOf(const InputSet& inputs) {
    SideInput side;
    side.up = inputs[InputUp];
    side.down = inputs[InputDown];
    side.left = inputs[InputLeft];
    side.right = inputs[InputRight];
    side.pass = inputs[InputPass];
    side.shoot = inputs[InputShoot];
    side.switchPlayer = inputs[InputSwitch];
    return side;
}

// The checksum is taken over a MatchState copy, so whatever else a Game holds plays no part in it.
// The summary and --replay-checksum both use this function, which makes their figures comparable.
static uint64_t checksumOf(const Game& game) {
    MatchState state = game;
    return stateChecksum(state);
}

// The figures go to standard output as name=value pairs on one line, for a script to read; the
// prose about waiting goes to standard error. The checksum is padded to 16 hex digits, so 0x2a
// appears as 000000000000002a.
static void printSummary(const Session& session, const Game& game, const MatchLink& link) {
    const SessionStats& stats = session.stats();
    std::printf("ticks=%d rollbacks=%d max_rollback=%d stalled_ticks=%d desyncs=%d checksum=%016" PRIx64
                " sent_bytes=%" PRIu64 " received_bytes=%" PRIu64 " longest_silence_ms=%" PRId64 "\n",
                session.currentTick(), stats.rollbacks, stats.maxRollback, stats.stalledTicks,
                session.status() == SessionStatus::OutOfStep ? 1 : 0, checksumOf(game), link.sentBytes(),
                link.receivedBytes(), stats.longestSilenceMs);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "kickabout-netpeer: held %d ticks at the start for the other side's first input, waited %d "
                 "ticks to keep in step with its clock, and ran %d extra to catch up with it\n",
                 stats.startingTicks, stats.waitedTicks, stats.extraTicks);
}

// Says on standard error when the other side falls silent and when it is back.
class InterruptionLog {
public:
    // Reports changes only, by comparing this turn with the one before. If the seconds left read
    // 0, 3, 2, 0 on successive turns, the first line comes at the 3, nothing at the 2, and the
    // second line at the last 0.
    void watch(const Session& session) {
        const bool interrupted = session.interruptedSecondsLeft() > 0;
        if (interrupted && !interrupted_) {
            std::fprintf(stderr, "kickabout-netpeer: connection interrupted at tick %d\n", session.currentTick());
        } else if (!interrupted && interrupted_) {
            std::fprintf(stderr, "kickabout-netpeer: connection back at tick %d after %lld ms of silence\n",
                         session.currentTick(), static_cast<long long>(session.stats().longestSilenceMs));
        }
        interrupted_ = interrupted;
    }

private:
    bool interrupted_ = false;
};

// What the peer says about a match's start on standard error, once each.
class StartLog {
public:
    explicit StartLog(std::chrono::steady_clock::time_point started) : started_(started) {}

    // Called on every turn while the sides are connecting, so each message has a flag that keeps
    // it from being repeated.
    void watch(const OnlineOptions& online, const OnlineMatch& match) {
        if (online.host && !toldPort_) {
            std::fprintf(stderr, "kickabout-netpeer: listening on port %u\n", match.link().port());
            toldPort_ = true;
        }
        const PortMapper* const mapper = match.portMapper();
        // There may be no mapper at all, and while it is still asking there is no outcome to tell.
        // Any other state, good or bad, is reported once.
        if (mapper != nullptr && !toldMapping_ && mapper->mapping().state != MappingState::Asking) {
            const PortMapping mapping = mapper->mapping();
            std::string said;
            for (const std::string& line : hostAddressLines(&mapping, mapper->port(), localAddresses(), {})) {
                said += "\n  " + line;
            }
            // One write, so that a script waiting on the first line finds the others beside it.
            std::fprintf(stderr, "kickabout-netpeer: after %lld ms:%s\n", elapsedMs(), said.c_str());
            toldMapping_ = true;
        }
    }
    // Called after each tick that had a session; only the first call prints, so the time shown is
    // that of the first tick played with one.
    void agreed() {
        if (!toldAgreed_) {
            std::fprintf(stderr, "kickabout-netpeer: playing after %lld ms\n", elapsedMs());
            toldAgreed_ = true;
        }
    }

private:
    // The steady clock is not moved by changes to the system's time. The cast gives the type that
    // %lld needs, whatever type the clock counts in.
    long long elapsedMs() const {
        return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started_)
                                          .count());
    }

    const std::chrono::steady_clock::time_point started_;
    bool toldPort_ = false;
    bool toldMapping_ = false;
    bool toldAgreed_ = false;
};

// Says on standard output the invite code once the meeting server holds it, and how the sides connected.
class InviteLog {
public:
    InviteLog(const InviteLink* link, std::chrono::steady_clock::time_point started) : link_(link), started_(started) {}

    void watch() {
        // A match without an invite has no such link, and this log then stays silent.
        if (link_ == nullptr) {
            return;
        }
        if (!toldCode_ && !link_->shownCode().empty()) {
            std::printf("invite code: %s\n", link_->shownCode().c_str());
            // Standard output into a pipe is normally held back until its buffer fills. Without
            // the flush, a script waiting for the code to hand to the guest would not see it while
            // this side waits for that guest.
            std::fflush(stdout);
            std::fprintf(stderr, "kickabout-netpeer: invite code shown after %lld ms\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - started_)
                                                    .count()));
            toldCode_ = true;
        }
        if (!toldRelayProblem_ && !link_->relayProblem().empty()) {
            std::fprintf(stderr, "kickabout-netpeer: no relay to offer: %s\n", link_->relayProblem().c_str());
            toldRelayProblem_ = true;
        }
        if (!toldPath_ && link_->path() != InvitePath::None) {
            std::printf("connected: %s\n", invitePathName(link_->path()));
            std::fflush(stdout);
            toldPath_ = true;
        }
    }

private:
    // Not owned: the link belongs to the OnlineMatch, which outlives the log in play.
    const InviteLink* const link_;
    const std::chrono::steady_clock::time_point started_;
    bool toldCode_ = false;
    bool toldPath_ = false;
    bool toldRelayProblem_ = false;
};

// The instant replays as the game shows them, from the confirmed ticks, without the pictures: the
// peer holds with the other side while each plays, and skips it at once when told to.
class PeerReplays {
public:
    explicit PeerReplays(bool skips) : skips_(skips) {}

    // Called before every tick but registers only once for a session, since a second registration
    // is of no use. The callback holds `this`, so the object must stay where it is for as long as
    // the session confirms ticks.
    void watch(Session& session) {
        if (watched_ == &session) {
            return;
        }
        watched_ = &session;
        // Starting from the start state gives the first confirmed tick something to be compared
        // with.
        marks_ = marksOf(session.startState());
        session.watchConfirmed([this](int, const MatchState& state) {
            // momentsOf needs the marks of the state before together with the new state, so marks_
            // is replaced only afterwards. With the two lines swapped, each state would be
            // compared with itself.
            show_.afterTick(momentsOf(marks_, state), state, true);
            marks_ = marksOf(state);
        });
    }
    void turn(Session& session) {
        // due_ still holds the answer of the turn before. A replay that is due for many turns is
        // therefore announced on the first of them only, while replayTurn below runs on every
        // turn.
        const bool starting = session.replayDue() && !due_;
        due_ = session.replayDue();
        if (starting) {
            std::fprintf(stderr, "kickabout-netpeer: instant replay at tick %d\n", session.currentTick());
        }
        replayTurn(session, show_, skips_);
    }

private:
    const bool skips_;
    const Session* watched_ = nullptr;
    GoalShow show_;
    MomentMarks marks_;
    bool due_ = false;
};

// Plays until the match is over on the game's own online loop, with a clock of its own in place of
// the game's timer: a tick falls due every tickMs; a late turn runs at most kCatchUpTicks of the ticks
// it missed and drops the others; between ticks the network is read as it arrives.
static void play(const PeerOptions& o, OnlineMatch& match, const InviteLink* invite) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    const Clock::duration tickLength = std::chrono::milliseconds(o.online.tickMs);
    // The first tick is due at once.
    Clock::time_point due = started;
    StartLog start(started);
    InterruptionLog interruption;
    InviteLog inviteLog(invite, started);
    PeerReplays replays(o.skipsReplays);
    while (match.phase() != OnlinePhase::Over && stopRequested == 0) {
        inviteLog.watch();
        if (match.phase() == OnlinePhase::Connecting) {
            start.watch(o.online, match);
            // Only a host has this limit, and only while connecting. Returning leaves the match
            // without a session, and main then prints the reason and ends with status 1.
            if (o.online.host && Clock::now() - started > std::chrono::seconds(kHostWaitSeconds)) {
                std::fprintf(stderr, "kickabout-netpeer: no player joined within %d seconds\n", kHostWaitSeconds);
                return;
            }
        }
        // Runs the ticks that have fallen due, up to the limit. With 20 ms ticks, due at 100 and
        // the clock at 165, the ticks of 100, 120, 140 and 160 run and the next is due at 180.
        // Were the limit 3, due would stop at 160, and the check after the loop would move it to
        // 185.
        for (int ran = 0; ran < kCatchUpTicks && Clock::now() >= due && match.phase() != OnlinePhase::Over; ++ran) {
            // Null until the two sides have met. A session that appears during frame() below is
            // picked up on the next turn, which is why the last tick and the replay callback are
            // set here, before frame().
            Session* const session = match.session();
            if (session != nullptr) {
                session->setLastTick(o.ticks);
                replays.watch(*session);
                replays.turn(*session);
            }
            // The match says which tick it wants the input for, and the script's answer depends on
            // that number alone. Turns that were dropped, or in which the match stood still, do
            // not shift the script.
            match.frame([&o](int tick) { return sideInputOf(o.script.heldAt(tick)); });
            if (session != nullptr) {
                interruption.watch(*session);
                start.agreed();
            }
            // Counted from the time the tick was due and not from now, so that small delays do not
            // add up.
            due += tickLength;
        }
        if (Clock::now() >= due) {
            due = Clock::now() + tickLength;  // the ticks missed beyond the limit are dropped
        }
        // By now due is at most one tick ahead, so a stop request that comes during the wait is
        // acted on about a tick later at the latest.
        match.waitUntil(due);
    }
}

// Plays a replay file again from its start state and prints the checksum after its last tick.
static int replayChecksum(const char* path) {
    Replay replay;
    std::string error;
    if (!readReplayFile(path, &replay, &error)) {
        std::fprintf(stderr, "kickabout-netpeer: %s\n", error.c_str());
        return kMatchError;
    }
    // The replay's start state replaces the one the Game was built with, so no menu item is
    // started here. Each recorded input then drives exactly one update.
    Game game;
    game = replay.start;
    for (const TickInput& input : replay.inputs) {
        game.update(input);
    }
    std::printf("ticks=%d checksum=%016" PRIx64 "\n", replay.ticks(), checksumOf(game));
    return 0;
}

// Prints each game that answered on this network, one a line; status 1 when none did.
static int findGamesHere() {
    // Blocks while answers are collected, for a time set by kDiscoveryWaitMs.
    const std::vector<FoundGame> games = findGames(kDiscoveryWaitMs);
    for (const FoundGame& game : games) {
        std::printf("found %s\n", describeFoundGame(game).c_str());
    }
    return games.empty() ? kMatchError : 0;
}

// ENet as given, or a link found through the meeting server (`invite` then points at it).
static std::unique_ptr<MatchLink> openLink(const PeerOptions& options, InviteLink** invite, std::string* error) {
    if (!options.invite) {
        return openMatchLink(options.online, error);
    }
    // The caller gets ownership through the returned pointer, while `invite` only points at the
    // same object to reach what MatchLink does not offer. If the start fails both are null and
    // `error` says why.
    std::unique_ptr<InviteLink> link = InviteLink::start(options.meeting, error);
    *invite = link.get();
    return link;
}

int main(int argc, char** argv) {
    // These two modes stand alone: they are recognised only with exactly this many arguments, and
    // otherwise the words go to parseArguments as ordinary options.
    if (argc == 2 && std::strcmp(argv[1], "--find") == 0) {
        return findGamesHere();
    }
    if (argc == 3 && std::strcmp(argv[1], "--replay-checksum") == 0) {
        return startHeadless() ? replayChecksum(argv[2]) : kMatchError;
    }
    PeerOptions options;
    // The command line is checked before the library starts, so a mistake in it costs nothing but
    // the message.
    const int status = parseArguments(argc, argv, &options);
    if (status != 0) {
        return status;
    }
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout-netpeer: the library did not start\n");
        return kMatchError;
    }
    Game game;
    std::string error;
    // Installed before the link is opened, so a signal that comes during the opening is remembered
    // and play ends at its first check.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    InviteLink* invite = nullptr;
    std::unique_ptr<MatchLink> link = openLink(options, &invite, &error);
    if (!link) {
        std::fprintf(stderr, "kickabout-netpeer: %s\n", error.c_str());
        return kMatchError;
    }
    // The port has to be asked for here, because the next line moves the link into the match.
    HostServices services = hostServices(options.online, link->port());
    // The match plays in `game`, which is declared earlier and so is destroyed after it. It also
    // owns the link from here on, and `invite` stays usable only as long as the match exists.
    auto match = std::make_unique<OnlineMatch>(options.online, game, std::move(link), std::move(services));
    play(options, *match, invite);
    Session* const session = match->session();
    // A stop request, a lost connection or a session out of step all leave this false, and the
    // reason is then printed below.
    const bool finished = session != nullptr && session->status() == SessionStatus::Finished;
    if (!finished) {
        // A meeting that failed says why in the link's own words.
        const bool meetingFailed = invite != nullptr && session == nullptr && invite->state() == LinkState::Closed;
        std::fprintf(stderr, "kickabout-netpeer: %s\n",
                     meetingFailed ? invite->closeReason().c_str() : match->message().c_str());
    }
    // Done whether or not the match finished, and before the early return, so that a host nobody
    // joined leaves in the same way.
    match->leave();
    if (session == nullptr) {
        return kMatchError;
    }
    // Printed for an unfinished match too, provided there was a session.
    printSummary(*session, game, match->link());
    if (invite != nullptr && invite->path() == InvitePath::Relayed && options.meeting.host) {
        std::fprintf(stderr, "kickabout-netpeer: the relay carried %" PRIu64 " bytes\n", invite->relayedBytes());
    }
    // The replay is written even when the match broke off, and then holds the ticks confirmed up
    // to that point. A failed write gives status 1 even after a finished match.
    if (!options.replayOut.empty() && !writeReplayFile(options.replayOut, confirmedReplay(*session), &error)) {
        std::fprintf(stderr, "kickabout-netpeer: %s\n", error.c_str());
        return kMatchError;
    }
    return finished ? 0 : kMatchError;
}
