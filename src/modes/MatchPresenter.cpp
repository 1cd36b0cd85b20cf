// MatchPresenter: the moments of each tick told in today's presentation, R's viewer, and the frame with today's marks over it.
#include "modes/MatchPresenter.h"

#include <algorithm>

#include "app/EventLog.h"
#include "input/GameKeys.h"
#include "modes/ReplayViewer.h"
#include "render/GameFrame.h"

static bool onResultScreen(Screen screen) {
    return screen == Screen::RedWins || screen == Screen::BlueWins;
}

// True as soon as one key or pad button went down. Key codes start at 1 because Allegro has no key
// 0, and the mute and fullscreen keys are passed over, so pressing either leaves a replay running.
bool skipPressed(const Devices& devices) {
    for (int code = 1; code < KEY_MAX; ++code) {
        if (devices.pressed[code] && code != kMuteKey && code != kFullscreenKey) {
            return true;
        }
    }
    return std::find(devices.buttonPressed.begin(), devices.buttonPressed.end(), true) != devices.buttonPressed.end();
}

Presentation MatchPresenter::presentation() const {
    return settings_.classic ? Presentation::Classic : Presentation::Today;
}

void MatchPresenter::afterTick(const MomentMarks& before, const Game& after, TickEvents* events) {
    const Moments moments = momentsOf(before, after);
    if (moments.goalTeam != 0) {
        logEvent(moments.goalTeam == kRedTeam ? "goal red" : "goal blue");
    }
    // The goal is logged above this check, so classic matches log their goals too; in classic the
    // story, whistle, banner and replay below are left alone.
    if (presentation() != Presentation::Today) {
        return;
    }
    // Going to the menu or quitting drops a banner or replay still in progress. The story is kept
    // until the next kickoff clears it.
    if (after.screen == Screen::Menu || after.screen == Screen::Quit) {
        show_.reset();
        return;
    }
    // Play entered from another screen is a new match, so nothing of the last one may carry over
    // into its story or banner.
    if (before.screen != Screen::Playing && after.screen == Screen::Playing) {
        story_.begin();
        show_.reset();
    }
    // The screen before the tick decides, so the tick that ends the match (Playing to RedWins)
    // still reaches the story, while the tick that starts one does not.
    if (before.screen == Screen::Playing) {
        story_.afterTick(moments, after);
    }
    if (moments.whistle()) {
        events->soundStarts[SoundWhistle] += 1;
    }
    // A replay needs both the player's setting and the agreement given through allowReplays.
    show_.afterTick(moments, after, settings_.instantReplays && replaysAllowed_);
}

std::unique_ptr<Mode> MatchPresenter::watchAgain(Screen screenBefore, const Game& after, const Devices& devices,
                                                 const Replay* match) const {
    // The result screen must stand both before and after the tick, so a press on the tick that
    // enters or leaves it opens nothing.
    if (presentation() != Presentation::Today || !devices.pressed[kWatchAgainKey] || !onResultScreen(screenBefore) ||
        !onResultScreen(after.screen) || match == nullptr) {
        return nullptr;
    }
    logEvent("watch again");
    return std::make_unique<ReplayViewer>(view_, *match);
}

bool MatchPresenter::showsBanner(const Game& game) const {
    return presentation() == Presentation::Today && !show_.replaying() && game.screen == Screen::Playing &&
           show_.bannerShown();
}

// The match can already be on its result screen while a replay runs; the story waits until that
// replay is over.
bool MatchPresenter::showsStory(const Game& game) const {
    return presentation() == Presentation::Today && !show_.replaying() && onResultScreen(game.screen);
}

ResultStoryLines MatchPresenter::storyLines(const Game& game, const SideLooks& sides, bool canWatch) const {
    return resultStoryLines(story_, game.world.redScore, game.world.blueScore, sides, canWatch, escapeTo_);
}

// The sides in the kits and names of the match's teams.
SideLooks MatchPresenter::looks(const Game& game) const {
    return kits_.looks(view_, game.world.settings.redTeam, game.world.settings.blueTeam);
}

void MatchPresenter::draw(BITMAP* frame, const Game& game, int menuEntry, bool canWatch) const {
    const SideLooks sides = looks(game);
    // The replayed game takes the live one's place, but the kits still come from the live game's
    // settings. Returning here keeps the banner and story off the replay.
    if (show_.replaying()) {
        drawGameFrame(view_, show_.replayed(), menuEntry, presentation(), frame, sides);
        drawInstantReplayMark(frame);
        return;
    }
    drawGameFrame(view_, game, menuEntry, presentation(), frame, sides);
    if (showsBanner(game)) {
        drawGoalBanner(frame, show_.banner(), sides);
    }
    if (showsStory(game)) {
        drawResultStory(frame, storyLines(game, sides, canWatch), sides);
    }
}

// Uses the same two tests as draw, so the words match the picture. During a replay both tests fail
// and the list is empty.
std::vector<std::string> MatchPresenter::words(const Game& game, bool canWatch) const {
    const SideLooks sides = looks(game);
    if (showsBanner(game)) {
        const GoalBannerLines lines = goalBannerLines(show_.banner(), sides);
        return {lines.word, lines.scorer, lines.score};
    }
    if (showsStory(game)) {
        const ResultStoryLines lines = storyLines(game, sides, canWatch);
        return {lines.score, lines.redGoals, lines.blueGoals, lines.figures, lines.keys};
    }
    return {};
}
