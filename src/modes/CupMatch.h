// CupMatch: one match of the cup: the player's team on red from the keyboard against the computer, shown and saved as any match, its result handed back.
#ifndef KICKABOUT_MODES_CUPMATCH_H
#define KICKABOUT_MODES_CUPMATCH_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "match/Game.h"
#include "modes/MatchPresenter.h"
#include "modes/MatchSaving.h"
#include "modes/Pause.h"
#include "render/PausedFrame.h"

class CupMatch : public Mode {
public:
    // Called once, as the result screen shows: the red (home) and blue (away) side's goals.
    using ResultTaker = std::function<void(int homeGoals, int awayGoals)>;

    // A match at the settings' length and difficulty, `home` on red steered from the keyboard as the
    // menu's first way to play, `away` on blue played by the computer. `recordPath`: where --record
    // saves each match; empty when not asked.
    CupMatch(AppContext& app, int home, int away, std::string recordPath, ResultTaker takeResult);

    // The match's tick read with the settings' keys, P pausing it and an instant replay standing it
    // still (any key or button skips it) as in any match; Escape abandons it (the tie stays to be
    // played) or, on the result screen, goes back to the cup, where S saves the match and R watches it again.
    TickEvents step(const Devices& devices) override;
    // The viewer R asked for opens over the match.
    Next next() override;
    // The match in the presentation chosen, the line saying where S saved it, and the pause overlay.
    void draw(BITMAP* frame) const override;
    // None while an instant replay plays, so the event log names the screen again after it.
    std::string screen() const override;
    // A match in play goes to --record's file as far as it was played.
    void close() override { saving_.endRun(); }

    const Game& game() const { return game_; }
    const GoalShow& goalShow() const { return presenter_.goalShow(); }
    // What today's banner or result story says over the frame (MatchPresenter::words).
    std::vector<std::string> shownWords() const;

private:
    AppContext& app_;
    ResultTaker takeResult_;
    Game game_;
    bool resultTaken_ = false;
    Pause pause_;
    mutable PausedOverlay paused_;  // keeps its pictures between frames
    MatchSaving saving_;
    MatchPresenter presenter_;
    std::unique_ptr<Mode> watching_;  // the match again in the viewer, asked for with R this tick
};

#endif
