// MatchPresenter: a match shown as the player chose: today's goal banner, instant replay, whistles and result story, or the designed frames alone.
#ifndef KICKABOUT_MODES_MATCHPRESENTER_H
#define KICKABOUT_MODES_MATCHPRESENTER_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Mode.h"
#include "app/Settings.h"
#include "input/Devices.h"
#include "match/Game.h"
#include "moments/GoalShow.h"
#include "moments/MatchMoments.h"
#include "moments/MatchStory.h"
#include "assets/TeamKits.h"
#include "render/MomentsFrame.h"
#include "render/View.h"
#include "replay/Replay.h"
#include "teams/Teams.h"

// Owned by a mode that plays a match, and fed each tick it runs. A new presenter stands at a match's
// start; it reads the match only, so the match, its recording and its trace are the same in either
// presentation.
class MatchPresenter {
public:
    // `settings`: classic or today, and the instant replays on or off, read as each tick is told.
    // `escapeTo`: where Escape goes from the result screen, as its keys line says it ("menu").
    MatchPresenter(const Settings& settings, const View& view, std::string escapeTo)
        : settings_(settings), view_(view), escapeTo_(std::move(escapeTo)) {}

    Presentation presentation() const;
    // Online the instant replays play only when both sides show them: `agreed` false keeps them off
    // whatever the settings say.
    void allowReplays(bool agreed) { replaysAllowed_ = agreed; }

    // While an instant replay plays the match stands still: the mode runs no tick of it and steps the
    // replay instead. `skip` ends it at once; returns the sounds of the tick shown.
    bool replaying() const { return show_.replaying(); }
    TickEvents replayTick(bool skip) { return show_.replayTick(skip); }

    // After each tick the mode ran, on a menu too, from the marks of the game before it: a goal goes to
    // the event log; today's presentation then gathers the story, adds the whistle to `events` at each
    // kickoff and at full time, and starts the banner at a goal and, after it, the instant replay.
    void afterTick(const MomentMarks& before, const Game& after, TickEvents* events);

    // R on a result screen shown before this tick and after it, today, once the match is kept: the
    // viewer playing `match` again; null otherwise.
    std::unique_ptr<Mode> watchAgain(Screen screenBefore, const Game& after, const Devices& devices,
                                     const Replay* match) const;

    // The game's frame with the sides in the kits of its settings' teams (the menu's cursor on `menuEntry`), and today
    // the banner over the play, or the instant replay in the match's place with its REPLAY mark, or the
    // result's story beneath the designed result picture (R among its keys when `canWatch`).
    void draw(BITMAP* frame, const Game& game, int menuEntry, bool canWatch) const;

    // The words today's marks say over that frame: the banner's lines, or the result story's; none
    // while neither shows.
    std::vector<std::string> words(const Game& game, bool canWatch) const;

    const GoalShow& goalShow() const { return show_; }

private:
    bool showsBanner(const Game& game) const;
    bool showsStory(const Game& game) const;
    SideLooks looks(const Game& game) const;
    ResultStoryLines storyLines(const Game& game, const SideLooks& sides, bool canWatch) const;

    const Settings& settings_;
    const View& view_;
    const std::string escapeTo_;
    bool replaysAllowed_ = true;
    GoalShow show_;
    MatchStory story_;
    mutable TeamKits kits_;  // put on the view while the frame is drawn
};

// A key or button that went down this tick, besides those the loop answers for every screen: what
// skips an instant replay.
bool skipPressed(const Devices& devices);

#endif
