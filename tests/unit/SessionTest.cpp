// Rollback sessions over a scripted link: both sides end in step with the match that their confirmed
// inputs play, hold when too far ahead, hear each sound once, stop when their states differ, end at
// full time, and hold together for an instant replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "NetFixtures.h"
#include "match/MatchState.h"
#include "moments/GoalShow.h"
#include "net/ReplayTurn.h"

namespace {

constexpr int kHost = 0;
constexpr int kGuest = 1;
// Every loop is bounded: a match of N ticks gets at most this many frames per tick.
constexpr int kFramesPerTick = 4;
// The sessions' clock moves this much a frame.
constexpr int kFrameMs = 30;

// An instant replay as one side showed it.
struct ShownReplay {
    int heldAt = 0;      // the tick the match held at
    int frames = 0;      // the frames it was on show
    int resumedAt = -1;  // the pair's frame on which this side ran the held tick's next
};

struct Side {
    std::unique_ptr<Game> game = twoPlayerGame();
    std::unique_ptr<Session> session;
    int soundsHeard[kSoundCount] = {};
    int worstLead = 0;  // the most ticks run past the other side's last known input
    // The instant replays, shown from the confirmed states; the player skips each after this many frames
    // (-1: never).
    GoalShow show;
    MomentMarks confirmedMarks;
    int skipAfterFrames = -1;
    std::vector<ShownReplay> replays;
};

class SessionPair {
public:
    // `ticks`: the last tick, 0 for none; `matchTicks`: the match's length, 0 for the usual.
    SessionPair(const LinkScript& toGuest, const LinkScript& toHost, int ticks, int delay = 2, int matchTicks = 0)
        : link_(toGuest, toHost) {
        for (int s = 0; s < 2; ++s) {
            if (matchTicks > 0) {
                sides_[s].game->world.settings.lengthTicks = matchTicks;
                sides_[s].game->world.matchClock = matchTicks;
            }
            sides_[s].session = std::make_unique<Session>(*sides_[s].game, link_.end(s),
                                                         s == kHost ? NetSide::Red : NetSide::Blue, delay,
                                                         [this] { return nowMs_; });
            sides_[s].session->setLastTick(ticks);
        }
        maxFrames_ = std::max(ticks, matchTicks) * kFramesPerTick + 200;
    }

    // Both sessions hold for instant replays, each side showing them as the game does from its
    // confirmed ticks, and skipping each after `skipAfterFrames` frames (-1: never).
    void showReplays(int hostSkipsAfter, int guestSkipsAfter) {
        const int skips[2] = {hostSkipsAfter, guestSkipsAfter};
        for (int s = 0; s < 2; ++s) {
            Side& side = sides_[s];
            side.skipAfterFrames = skips[s];
            side.confirmedMarks = marksOf(side.session->startState());
            side.session->holdForReplays(true);
            side.session->watchConfirmed([&side](int, const MatchState& state) {
                side.show.afterTick(momentsOf(side.confirmedMarks, state), state, true);
                side.confirmedMarks = marksOf(state);
            });
        }
    }

    // One frame on both sides but a stopped one.
    void frame() {
        for (int s = 0; s < 2; ++s) {
            if (stopped_[s]) {
                continue;
            }
            Session& session = *sides_[s].session;
            showReplay(sides_[s]);
            const FrameReport report = session.frame([s](int tick) { return playerInput(s, tick); });
            if (!sides_[s].replays.empty() && sides_[s].replays.back().resumedAt < 0 &&
                session.currentTick() > sides_[s].replays.back().heldAt) {
                sides_[s].replays.back().resumedAt = frames_;
            }
            for (int sound = 0; sound < kSoundCount; ++sound) {
                // A frame may run several ticks (catching up, pace): each start counts.
                sides_[s].soundsHeard[sound] += report.events.soundStarts[sound];
            }
        }
        link_.nextFrame();
        ++frames_;
        nowMs_ += kFrameMs;
    }

    // A stopped side runs no frame, as a process stopped by a signal or a laptop that stalls.
    void stop(int side, bool stopped) { stopped_[side] = stopped; }

    bool playing() const {
        return sides_[0].session->status() == SessionStatus::Playing ||
               sides_[1].session->status() == SessionStatus::Playing;
    }

    void playOut() {
        while (playing() && frames_ < maxFrames_) {
            frame();
        }
    }

    FakeLink& link() { return link_; }
    Side& side(int s) { return sides_[s]; }
    int frames() const { return frames_; }

private:
    static void showReplay(Side& side) {
        Session& session = *side.session;
        if (!session.replayDue()) {
            return;
        }
        if (side.replays.empty() || side.replays.back().heldAt != session.currentTick()) {
            side.replays.push_back({session.currentTick(), 0, -1});
        }
        ShownReplay& shown = side.replays.back();
        const bool skip = side.skipAfterFrames >= 0 && shown.frames >= side.skipAfterFrames;
        shown.frames += side.show.replaying() ? 1 : 0;
        replayTurn(session, side.show, skip);
    }

    FakeLink link_;
    Side sides_[2];
    int frames_ = 0;
    int maxFrames_ = 0;
    int64_t nowMs_ = 0;
    bool stopped_[2] = {false, false};
};

uint64_t checksumOf(const Game& game) {
    MatchState state = game;
    return stateChecksum(state);
}

// The match its confirmed inputs play, run straight through from the start state.
std::unique_ptr<Game> replayed(const Session& session, int ticks, int soundTicks[kSoundCount]) {
    auto game = twoPlayerGame();
    *game = session.startState();
    for (int t = 1; t <= ticks; ++t) {
        const TickEvents events = game->update(session.confirmedInput(t));
        for (int sound = 0; sound < kSoundCount; ++sound) {
            soundTicks[sound] += events.soundStarts[sound];
        }
    }
    return game;
}

struct LinkCase {
    const char* name;
    LinkScript toGuest;
    LinkScript toHost;
    int delay;
};

class SessionOverLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SessionOverLinks, BothSidesEndInStepWithTheConfirmedMatch) {
    const LinkCase& c = GetParam();
    constexpr int kTicks = 1500;
    SessionPair pair(c.toGuest, c.toHost, kTicks, c.delay);
    pair.playOut();
    int soundTicks[kSoundCount] = {};
    const auto straight = replayed(*pair.side(kHost).session, kTicks, soundTicks);
    for (int s = 0; s < 2; ++s) {
        const Session& session = *pair.side(s).session;
        SCOPED_TRACE(s == kHost ? "host" : "guest");
        EXPECT_EQ(session.status(), SessionStatus::Finished);
        EXPECT_EQ(session.currentTick(), kTicks);
        EXPECT_EQ(checksumOf(*pair.side(s).game), checksumOf(*straight));
        EXPECT_LE(session.stats().maxRollback, kMaxPrediction);
        for (int t = 1; t <= kTicks; t += 97) {
            EXPECT_EQ(session.confirmedInput(t), pair.side(1 - s).session->confirmedInput(t)) << "tick " << t;
        }
        // Every sound the match really made was heard; a mistaken prediction can add a few, never many.
        for (int sound = 0; sound < kSoundCount; ++sound) {
            EXPECT_GE(pair.side(s).soundsHeard[sound], soundTicks[sound]) << "sound " << sound;
            EXPECT_LE(pair.side(s).soundsHeard[sound], soundTicks[sound] + session.stats().rollbacks);
        }
    }
    EXPECT_GT(soundTicks[SoundKick], 0);
    const bool slow = c.toGuest.delay + c.toHost.delay > 2 * c.delay;
    EXPECT_EQ(pair.side(kHost).session->stats().rollbacks > 0, slow);
}

INSTANTIATE_TEST_SUITE_P(
    Links, SessionOverLinks,
    ::testing::Values(LinkCase{"instant", {0, 0, 0, 1}, {0, 0, 0, 2}, 1},
                      LinkCase{"withinTheDelay", {1, 0, 0, 1}, {1, 0, 0, 2}, 2},
                      LinkCase{"slowJitteryLossy", {3, 2, 10, 7}, {4, 2, 10, 9}, 1},
                      LinkCase{"lopsided", {0, 0, 0, 3}, {6, 3, 20, 4}, 2}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(SessionTest, HoldsTheFrameBeyondEightTicksWithoutTheOtherSideAndCatchesUp) {
    constexpr int kTicks = 400;
    SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, kTicks);
    for (int f = 0; f < 100; ++f) {
        pair.frame();
    }
    pair.link().cut(kGuest, true);
    for (int f = 0; f < 30; ++f) {
        pair.frame();
    }
    const Session& host = *pair.side(kHost).session;
    EXPECT_GT(host.stats().stalledTicks, 10);
    EXPECT_LE(host.currentTick() - host.confirmedTick(), kMaxPrediction);
    pair.link().cut(kGuest, false);
    pair.playOut();
    EXPECT_EQ(host.status(), SessionStatus::Finished);
    EXPECT_EQ(checksumOf(*pair.side(kHost).game), checksumOf(*pair.side(kGuest).game));
    EXPECT_LE(host.stats().maxRollback, kMaxPrediction);
}

TEST(SessionTest, DifferentStatesStopBothSidesAtTheSameTick) {
    // A link within the input delay: no rollback restores the nudged state.
    SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, 1000);
    for (int f = 0; f < 300; ++f) {
        pair.frame();
    }
    // One side's ball is nudged after the kickoff: from here on its match is another.
    pair.side(kGuest).game->world.ballVelX += 0.5f;
    pair.playOut();
    const Session& host = *pair.side(kHost).session;
    const Session& guest = *pair.side(kGuest).session;
    EXPECT_EQ(host.status(), SessionStatus::OutOfStep);
    EXPECT_EQ(guest.status(), SessionStatus::OutOfStep);
    EXPECT_EQ(host.outOfStepTick(), guest.outOfStepTick());
    EXPECT_EQ(host.outOfStepTick() % kStepCheckInterval, 0);
    EXPECT_GT(host.outOfStepTick(), 290);
    EXPECT_LT(host.outOfStepTick(), 340);
}

// Fifty frames into a match the guest leaves, or the link between them goes: both sides see how it ended.
TEST(SessionTest, TheOtherSideLeavingOrVanishingEndsTheMatch) {
    const struct {
        const char* name;
        std::function<void(SessionPair&)> end;
        int framesAfter;
        SessionStatus host;
        std::optional<SessionStatus> guest;  // the side that leaves stops of its own accord
    } cases[] = {
        {"the guest leaves", [](SessionPair& p) { p.side(kGuest).session->leave(); }, 5, SessionStatus::OtherLeft,
         std::nullopt},
        {"the link goes", [](SessionPair& p) { p.link().close(); }, 1, SessionStatus::ConnectionLost,
         SessionStatus::ConnectionLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, 1000);
        for (int f = 0; f < 50; ++f) {
            pair.frame();
        }
        c.end(pair);
        for (int f = 0; f < c.framesAfter; ++f) {
            pair.frame();
        }
        EXPECT_EQ(pair.side(kHost).session->status(), c.host);
        if (c.guest) {
            EXPECT_EQ(pair.side(kGuest).session->status(), *c.guest);
        }
    }
}

struct Interruption {
    int seconds;
    bool survives;
};

// A side that goes silent holds the match with a countdown; back within the grace, the match goes on
// where it was and ends as an uninterrupted one; gone longer, both sides end it.
TEST(SessionTest, AnInterruptionShorterThanTheGraceCostsNothing) {
    constexpr int kTicks = 1500;
    constexpr int kStopAtFrame = 300;
    SessionPair clean({2, 1, 0, 1}, {2, 1, 0, 2}, kTicks);
    clean.playOut();
    ASSERT_EQ(clean.side(kHost).session->status(), SessionStatus::Finished);
    const uint64_t cleanChecksum = checksumOf(*clean.side(kHost).game);

    for (const Interruption& stop : {Interruption{3, true}, Interruption{12, true}, Interruption{kGraceSeconds + 5, false}}) {
        SCOPED_TRACE(stop.seconds);
        SessionPair pair({2, 1, 0, 1}, {2, 1, 0, 2}, kTicks);
        for (int f = 0; f < kStopAtFrame; ++f) {
            pair.frame();
        }
        const Session& host = *pair.side(kHost).session;
        pair.stop(kGuest, true);
        int tickWhenShown = 0;
        int countdown = 0;  // the last number of seconds left the host showed
        int shownAfterMs = -1;
        for (int ms = 0; ms < stop.seconds * 1000; ms += kFrameMs) {
            // Past the grace the host's last words are lost; what it sent before waits for the guest.
            pair.link().mute(kHost, ms >= (kGraceSeconds - 1) * 1000);
            pair.frame();
            const int left = host.interruptedSecondsLeft();
            if (left > 0 && shownAfterMs < 0) {
                shownAfterMs = ms;
                tickWhenShown = host.currentTick();
            }
            if (left > 0) {
                EXPECT_TRUE(countdown == 0 || left <= countdown) << "the countdown went up at " << ms << " ms";
                countdown = left;
            }
        }
        EXPECT_GE(shownAfterMs, kInterruptedAfterMs - 2 * kFrameMs);
        EXPECT_LE(shownAfterMs, kInterruptedAfterMs + 2 * kFrameMs);
        EXPECT_EQ(host.currentTick(), tickWhenShown) << "the host ran on without the guest";
        pair.stop(kGuest, false);
        if (stop.survives) {
            EXPECT_EQ(host.status(), SessionStatus::Playing);
            EXPECT_EQ(countdown, kGraceSeconds - stop.seconds + 1);
            pair.playOut();
            for (int s : {kHost, kGuest}) {
                EXPECT_EQ(pair.side(s).session->status(), SessionStatus::Finished);
                EXPECT_EQ(checksumOf(*pair.side(s).game), cleanChecksum);
            }
            EXPECT_EQ(host.interruptedSecondsLeft(), 0);
            EXPECT_GE(host.stats().longestSilenceMs, stop.seconds * 1000 - kFrameMs);
        } else {
            EXPECT_EQ(host.status(), SessionStatus::ConnectionLost);
            pair.frame();
            EXPECT_EQ(pair.side(kGuest).session->status(), SessionStatus::ConnectionLost)
                << "the guest took the host's old messages for a sign of life";
        }
    }
}

// A side that hears nothing for the grace gives up and says so, and the other, which still hears it,
// ends at once rather than waiting out its own grace.
TEST(SessionTest, ASideThatGivesUpTellsTheOther) {
    SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, 5000);
    for (int f = 0; f < 100; ++f) {
        pair.frame();
    }
    pair.link().mute(kGuest, true);
    const int graceFrames = kGraceSeconds * 1000 / kFrameMs;
    for (int f = 0; f < graceFrames + 2 && pair.side(kHost).session->status() == SessionStatus::Playing; ++f) {
        pair.frame();
        EXPECT_EQ(pair.side(kGuest).session->interruptedSecondsLeft(), 0) << "the guest hears the host all along";
    }
    EXPECT_EQ(pair.side(kHost).session->status(), SessionStatus::ConnectionLost);
    pair.frame();
    pair.frame();
    EXPECT_EQ(pair.side(kGuest).session->status(), SessionStatus::ConnectionLost);
}

TEST(SessionTest, ImplausibleAndForeignMessagesChangeNothing) {
    constexpr int kTicks = 600;
    SessionPair clean({2, 1, 5, 1}, {2, 1, 5, 2}, kTicks);
    clean.playOut();
    SessionPair meddled({2, 1, 5, 1}, {2, 1, 5, 2}, kTicks);
    const std::vector<SideInput> wild(kMaxInputsPerMessage, SideInput{true, true, true, true, true, true, true});
    const Bytes junk[] = {
        inputsMessage(5, 0, 900000, 1, wild),     // acknowledges ticks never sent
        inputsMessage(5, 0, 0, 400000, wild),     // far beyond what can be known
        inputsMessage(4000000000u, 0, 0, 1, {}),  // a tick no game can be at
        checksumMessage(999999, 42),              // a checksum of a tick not yet played
        helloMessage(kProtocolVersion, 1, true),        // a greeting in mid-match
        Bytes{0xff, 0x00, 0x13},                  // no message at all
        Bytes{},
    };
    int f = 0;
    while (meddled.playing() && f < kTicks * kFramesPerTick) {
        if (f % 7 == 0) {
            meddled.link().inject(f % 2, junk[(f / 7) % (sizeof junk / sizeof junk[0])]);
        }
        meddled.frame();
        ++f;
    }
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(meddled.side(s).session->status(), SessionStatus::Finished);
        EXPECT_EQ(checksumOf(*meddled.side(s).game), checksumOf(*clean.side(s).game));
    }
}

// A slower machine is met half way: the faster side waits now and then and the slower runs extra
// ticks, so that neither stalls and rollbacks stay short.
TEST(SessionTest, ASlowerClockIsWaitedForSoRollbacksStayShort) {
    constexpr int kTicks = 1200;
    for (const int everyNthFrameLost : {20, 5}) {  // the guest's clock 5% and 20% slower than the host's
        SCOPED_TRACE(everyNthFrameLost);
        SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, kTicks);
        Session& host = *pair.side(kHost).session;
        Session& guest = *pair.side(kGuest).session;
        int frames = 0;
        for (; frames < kTicks * kFramesPerTick && (pair.playing()); ++frames) {
            host.frame(playerInput(kHost, host.nextInputTick()));
            if (frames % everyNthFrameLost != everyNthFrameLost - 1) {
                guest.frame(playerInput(kGuest, guest.nextInputTick()));
            }
            pair.link().nextFrame();
        }
        EXPECT_EQ(host.status(), SessionStatus::Finished);
        EXPECT_EQ(guest.status(), SessionStatus::Finished);
        const int lostFrames = kTicks / everyNthFrameLost;
        EXPECT_LT(frames, kTicks + lostFrames / 2) << "the faster side waited for the slower all the way";
        EXPECT_GT(host.stats().waitedTicks + guest.stats().extraTicks, lostFrames / 2);
        EXPECT_EQ(guest.stats().waitedTicks, 0) << "the slower side waited";
        EXPECT_EQ(host.stats().extraTicks, 0) << "the faster side ran ahead";
        EXPECT_LT(host.stats().stalledTicks + guest.stats().stalledTicks, 10);
        EXPECT_LE(std::max(host.stats().maxRollback, guest.stats().maxRollback), 3);
    }
}

// The host runs alone for as long as its start state takes to reach the guest; the guest, told so,
// runs those ticks at once and the two stay level from then on.
TEST(SessionTest, AGuestThatStartedLateCatchesUpAtOnce) {
    constexpr int kLate = 4;
    constexpr int kTicks = 600;
    for (const bool catchUp : {false, true}) {
        SessionPair pair({kLate, 0, 0, 1}, {kLate, 0, 0, 2}, kTicks);
        Session& host = *pair.side(kHost).session;
        Session& guest = *pair.side(kGuest).session;
        for (int f = 0; f < kLate; ++f) {
            host.frame(playerInput(kHost, host.nextInputTick()));
            pair.link().nextFrame();
        }
        if (catchUp) {
            guest.catchUp(kLate);
        }
        for (int f = 0; f < 3; ++f) {
            pair.frame();
        }
        EXPECT_EQ(host.currentTick() - guest.currentTick(), catchUp ? 0 : kLate) << "catch-up " << catchUp;
        pair.playOut();
        EXPECT_EQ(host.status(), SessionStatus::Finished);
        EXPECT_EQ(checksumOf(*pair.side(kHost).game), checksumOf(*pair.side(kGuest).game));
    }
}

// A match of this many ticks ends on a result screen, with goals before.
constexpr int kShortMatchTicks = 1200;

// The goals of a session's confirmed match that hold it for an instant replay: those whose banner ends
// before the match does.
int heldGoals(const Session& session) {
    auto game = twoPlayerGame();
    *game = session.startState();
    int held = 0;
    for (int t = 1; t <= session.confirmedTick(); ++t) {
        const int before = game->world.redScore + game->world.blueScore;
        game->update(session.confirmedInput(t));
        held += game->world.redScore + game->world.blueScore > before && t + kBannerTicks <= session.confirmedTick();
    }
    return held;
}

// A pair playing a short match with no last tick given: its result screen ends it.
std::unique_ptr<SessionPair> shortMatch(const LinkScript& toGuest, const LinkScript& toHost) {
    return std::make_unique<SessionPair>(toGuest, toHost, 0, 2, kShortMatchTicks);
}

// An online match ends at full time, both sides at the same tick, with the result confirmed.
TEST(SessionTest, TheMatchEndsAtItsFirstConfirmedTickOnAResultScreen) {
    auto pair = shortMatch({3, 1, 5, 1}, {2, 1, 5, 2});
    for (int f = 0; f < kShortMatchTicks * kFramesPerTick && pair->playing(); ++f) {
        pair->frame();
    }
    int soundTicks[kSoundCount] = {};
    const Session& host = *pair->side(kHost).session;
    const auto straight = replayed(host, host.confirmedTick(), soundTicks);
    EXPECT_TRUE(straight->screen == Screen::RedWins || straight->screen == Screen::BlueWins);
    const auto before = replayed(host, host.confirmedTick() - 1, soundTicks);
    EXPECT_EQ(before->screen, Screen::Playing) << "the match ran on past its result";
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(pair->side(s).session->status(), SessionStatus::Finished);
        EXPECT_EQ(pair->side(s).session->confirmedTick(), host.confirmedTick());
        EXPECT_EQ(pair->side(s).session->currentTick(), host.confirmedTick()) << "the match stands at its end";
        EXPECT_EQ(checksumOf(*pair->side(s).game), checksumOf(*straight));
        EXPECT_EQ(pair->side(s).game->screen, straight->screen);
    }
}

struct ReplayCase {
    const char* name;
    LinkScript toGuest;
    LinkScript toHost;
    int hostSkipsAfter;
    int guestSkipsAfter;
};

// Both sides show each confirmed goal's instant replay while the match holds at the same tick, and go
// on together when both are over; a skip on either side ends both. The match, its inputs and its
// checksums are those of the match without replays, and the pause counts as no stall, wait, extra tick
// or silence.
TEST(SessionTest, BothSidesHoldForTheInstantReplayAndGoOnTogether) {
    const ReplayCase cases[] = {
        {"both watch it all", {3, 0, 0, 1}, {3, 0, 0, 2}, -1, -1},
        {"the guest skips", {3, 0, 0, 1}, {3, 0, 0, 2}, -1, 20},
        {"the host skips at once", {4, 0, 0, 1}, {2, 0, 0, 2}, 0, -1},
        {"a lossy link, both skip", {3, 2, 10, 1}, {4, 2, 10, 2}, 50, 30},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = shortMatch(c.toGuest, c.toHost);
        for (int f = 0; f < kShortMatchTicks * kFramesPerTick && plain->playing(); ++f) {
            plain->frame();
        }
        auto held = shortMatch(c.toGuest, c.toHost);
        held->showReplays(c.hostSkipsAfter, c.guestSkipsAfter);
        for (int f = 0; f < 2 * kShortMatchTicks * kFramesPerTick && held->playing(); ++f) {
            held->frame();
        }
        const Side& host = held->side(kHost);
        const Side& guest = held->side(kGuest);
        ASSERT_GT(heldGoals(*plain->side(kHost).session), 0);
        ASSERT_EQ(host.replays.size(), static_cast<size_t>(heldGoals(*plain->side(kHost).session)));
        ASSERT_EQ(guest.replays.size(), host.replays.size());
        for (size_t r = 0; r < host.replays.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(host.replays[r].heldAt, guest.replays[r].heldAt);
            // The replay shows every kept tick and its hold unless skipped; the other side ends within
            // the link's time of a skip.
            const int watched = std::min(host.replays[r].frames, guest.replays[r].frames);
            const int longest = kInstantReplayTicks + kInstantReplayHoldTicks;
            const int skippedAfter = std::min(c.hostSkipsAfter < 0 ? longest : c.hostSkipsAfter,
                                              c.guestSkipsAfter < 0 ? longest : c.guestSkipsAfter);
            EXPECT_GE(watched, skippedAfter);
            EXPECT_LE(std::max(host.replays[r].frames, guest.replays[r].frames), skippedAfter + 8);
            // Both go on within the link's time of each other.
            EXPECT_GE(host.replays[r].resumedAt, 0);
            EXPECT_LE(std::abs(host.replays[r].resumedAt - guest.replays[r].resumedAt), 8);
        }
        const Session& plainHost = *plain->side(kHost).session;
        ASSERT_EQ(plainHost.status(), SessionStatus::Finished);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s == kHost ? "host" : "guest");
            const Session& session = *held->side(s).session;
            const Session& without = *plain->side(s).session;
            EXPECT_EQ(session.status(), SessionStatus::Finished);
            ASSERT_EQ(session.confirmedTick(), without.confirmedTick());
            for (int t = 1; t <= session.confirmedTick(); ++t) {
                ASSERT_EQ(session.confirmedInput(t), without.confirmedInput(t)) << "tick " << t;
            }
            EXPECT_EQ(checksumOf(*held->side(s).game), checksumOf(*plain->side(s).game));
            EXPECT_EQ(session.stats().stalledTicks, without.stats().stalledTicks);
            EXPECT_LE(session.stats().waitedTicks, without.stats().waitedTicks + 2);
            EXPECT_LE(session.stats().extraTicks, without.stats().extraTicks + 2);
            EXPECT_LT(session.stats().longestSilenceMs, kInterruptedAfterMs);
        }
    }
}

// Without instant replays on both sides, a goal holds nothing.
TEST(SessionTest, NoReplayHoldsAMatchWithoutThem) {
    auto pair = shortMatch({2, 0, 0, 1}, {2, 0, 0, 2});
    for (int f = 0; f < kShortMatchTicks * kFramesPerTick && pair->playing(); ++f) {
        EXPECT_FALSE(pair->side(kHost).session->replayDue() || pair->side(kGuest).session->replayDue());
        pair->frame();
    }
    EXPECT_EQ(pair->side(kHost).session->status(), SessionStatus::Finished);
    EXPECT_GT(heldGoals(*pair->side(kHost).session), 0);
}

// A side that goes away while the other watches a replay ends the match as in play: left, or silent
// for the whole grace; a stray end of a replay changes nothing.
TEST(SessionTest, DuringAReplayTheOtherSideLeavingOrFallingSilentEndsTheMatch) {
    for (const bool leaves : {true, false}) {
        SCOPED_TRACE(leaves ? "leaves" : "falls silent");
        auto pair = shortMatch({2, 0, 0, 1}, {2, 0, 0, 2});
        pair->showReplays(-1, -1);
        Session& host = *pair->side(kHost).session;
        for (int f = 0; f < kShortMatchTicks * kFramesPerTick && !host.replayDue(); ++f) {
            pair->frame();
        }
        ASSERT_TRUE(host.replayDue());
        pair->link().inject(kHost, replayOverMessage(static_cast<uint32_t>(host.currentTick() + 1), true));
        pair->frame();
        EXPECT_FALSE(host.otherSkipped());
        if (leaves) {
            pair->side(kGuest).session->leave();
        }
        pair->stop(kGuest, true);
        pair->link().mute(kGuest, !leaves);
        const int graceFrames = kGraceSeconds * 1000 / kFrameMs + 10;
        for (int f = 0; f < graceFrames && host.status() == SessionStatus::Playing; ++f) {
            pair->frame();
        }
        EXPECT_EQ(host.status(), leaves ? SessionStatus::OtherLeft : SessionStatus::ConnectionLost);
    }
}

}  // namespace
