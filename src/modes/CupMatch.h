// CupMatch: one match of the cup: the player's team on red from the keyboard against the computer, its result handed back.
#ifndef KICKABOUT_MODES_CUPMATCH_H
#define KICKABOUT_MODES_CUPMATCH_H

#include <functional>
#include <string>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "match/Game.h"
#include "modes/Pause.h"
#include "assets/TeamKits.h"
#include "render/PausedFrame.h"

class CupMatch : public Mode {
public:
    // Called once, as the result screen shows: the red (home) and blue (away) side's goals.
    using ResultTaker = std::function<void(int homeGoals, int awayGoals)>;

    // A match at the settings' length and difficulty, `home` on red steered from the keyboard as the
    // menu's first way to play, `away` on blue played by the computer.
    CupMatch(AppContext& app, int home, int away, ResultTaker takeResult);

    // The match's tick read with the settings' keys, P pausing it as in any match; Escape abandons it (the tie stays to be played)
    // or, on the result screen, goes back to the cup.
    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override;

    const Game& game() const { return game_; }

private:
    AppContext& app_;
    const int home_;
    const int away_;
    ResultTaker takeResult_;
    Game game_;
    bool resultTaken_ = false;
    Pause pause_;
    mutable PausedOverlay paused_;  // keeps its pictures between frames
    mutable TeamKits kits_;
};

#endif
