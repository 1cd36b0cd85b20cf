// GoalShow: a goal told on top of the match: the banner for about two seconds, then the instant replay.
#ifndef KICKABOUT_MOMENTS_GOALSHOW_H
#define KICKABOUT_MOMENTS_GOALSHOW_H

#include "match/Game.h"
#include "moments/InstantReplay.h"
#include "moments/MatchMoments.h"

constexpr int kBannerTicks = 66;

// The goal the banner tells: who scored, and the score it made.
struct GoalBanner {
    int team = 0;
    int redScore = 0;
    int blueScore = 0;
};

// While the banner shows the match plays on (the kickoff's walk); the instant replay starts on the
// tick after the banner's last, and while it plays the match stands still: its caller runs no tick.
class GoalShow {
public:
    // A new match, or one left: nothing shown, nothing kept.
    void reset();
    // After each tick that ran the match: keeps a play tick's state, starts the banner at a goal and,
    // once the banner has had its time, the instant replay of the play before the goal if `replays`.
    void afterTick(const Moments& moments, const Game& after, bool replays);

    bool bannerShown() const { return bannerTicks_ > 0; }
    const GoalBanner& banner() const { return banner_; }

    bool replaying() const { return replay_.showing(); }
    // One tick of the instant replay instead of the match's; `skip` ends it at once. Returns the
    // sounds of the tick shown.
    TickEvents replayTick(bool skip);
    // The state the instant replay shows.
    const Game& replayed() const { return replay_.shown(); }

private:
    void bannerTick(bool replays);

    InstantReplay replay_;
    GoalBanner banner_;
    int bannerTicks_ = 0;
};

#endif
