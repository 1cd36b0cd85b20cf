// GoalShow: the banner's count, the ring frozen from the goal until its replay is over, and the event log's lines.
#include "moments/GoalShow.h"

#include "app/EventLog.h"

void GoalShow::reset() {
    replay_.clear();
    bannerTicks_ = 0;
}

void GoalShow::afterTick(const Moments& moments, const Game& after, bool replays) {
    if (moments.goalTeam != 0) {
        banner_ = {moments.goalTeam, after.world.redScore, after.world.blueScore};
        bannerTicks_ = kBannerTicks;
        return;
    }
    if (bannerTicks_ > 0) {
        bannerTick(replays);
    } else if (after.screen == Screen::Playing) {
        replay_.keep(after);
    }
}

// The goal's own tick is not kept: the ball is back on the centre spot after it.
void GoalShow::bannerTick(bool replays) {
    bannerTicks_ -= 1;
    if (bannerTicks_ > 0) {
        return;
    }
    if (replays && replay_.start()) {
        logEvent("instant replay");
    } else {
        replay_.clear();
    }
}

TickEvents GoalShow::replayTick(bool skip) {
    if (skip) {
        replay_.clear();
        logEvent("instant replay skipped");
        return TickEvents();
    }
    const TickEvents events = replay_.advance();
    if (!replay_.showing()) {
        replay_.clear();
        logEvent("instant replay done");
    }
    return events;
}
