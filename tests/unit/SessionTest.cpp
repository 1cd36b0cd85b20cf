// Rollback sessions over a scripted link: both sides end in step with the match that their confirmed
// inputs play, hold when too far ahead, hear each sound once, and stop when their states differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "NetFixtures.h"
#include "match/MatchState.h"

namespace {

constexpr int kHost = 0;
constexpr int kGuest = 1;
// Every loop is bounded: a match of N ticks gets at most this many frames per tick.
constexpr int kFramesPerTick = 4;

struct Side {
    std::unique_ptr<Game> game = twoPlayerGame();
    std::unique_ptr<Session> session;
    int soundsHeard[kSoundCount] = {};
    int worstLead = 0;  // the most ticks run past the other side's last known input
};

class SessionPair {
public:
    SessionPair(const LinkScript& toGuest, const LinkScript& toHost, int ticks, int delay = 2)
        : link_(toGuest, toHost) {
        for (int s = 0; s < 2; ++s) {
            sides_[s].session = std::make_unique<Session>(*sides_[s].game, link_.end(s),
                                                         s == kHost ? NetSide::Red : NetSide::Blue, delay);
            sides_[s].session->setLastTick(ticks);
        }
        maxFrames_ = ticks * kFramesPerTick + 200;
    }

    // One frame on both sides; `onFrame` may meddle before it.
    void frame() {
        for (int s = 0; s < 2; ++s) {
            Session& session = *sides_[s].session;
            const FrameReport report = session.frame(playerInput(s, session.nextInputTick()));
            for (int sound = 0; sound < kSoundCount; ++sound) {
                sides_[s].soundsHeard[sound] += report.events.soundStarts[sound] > 0 ? 1 : 0;
            }
        }
        link_.nextFrame();
        ++frames_;
    }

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
    FakeLink link_;
    Side sides_[2];
    int frames_ = 0;
    int maxFrames_ = 0;
};

uint64_t checksumOf(const Game& game) {
    MatchState state;
    saveState(game, &state);
    return stateChecksum(state);
}

// The match its confirmed inputs play, run straight through from the start state.
std::unique_ptr<Game> replayed(const Session& session, int ticks, int soundTicks[kSoundCount]) {
    auto game = twoPlayerGame();
    restoreState(*game, session.startState());
    for (int t = 1; t <= ticks; ++t) {
        const TickEvents events = game->update(session.confirmedInput(t));
        for (int sound = 0; sound < kSoundCount; ++sound) {
            soundTicks[sound] += events.started(sound) ? 1 : 0;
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
    pair.side(kGuest).game->world->ballVelX += 0.5f;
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
        helloMessage(kProtocolVersion, 1),        // a greeting in mid-match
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

TEST(SessionTest, ASlowerClockIsWaitedForSoRollbacksStayShort) {
    // The guest's clock is 5% slower than the host's.
    constexpr int kTicks = 1200;
    SessionPair pair({1, 0, 0, 1}, {1, 0, 0, 2}, kTicks);
    Session& host = *pair.side(kHost).session;
    Session& guest = *pair.side(kGuest).session;
    for (int f = 0; f < kTicks * kFramesPerTick && (pair.playing()); ++f) {
        host.frame(playerInput(kHost, host.nextInputTick()));
        if (f % 20 != 19) {
            guest.frame(playerInput(kGuest, guest.nextInputTick()));
        }
        pair.link().nextFrame();
    }
    EXPECT_EQ(host.status(), SessionStatus::Finished);
    EXPECT_EQ(guest.status(), SessionStatus::Finished);
    EXPECT_GT(host.stats().waitedTicks, kTicks / 30);
    EXPECT_LT(host.stats().stalledTicks, 10);
    EXPECT_LE(host.stats().maxRollback, 3);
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

}  // namespace
