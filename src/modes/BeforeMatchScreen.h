// BeforeMatchScreen: the length, the computer's level and the two teams chosen for one match on the way into it.
#ifndef KICKABOUT_MODES_BEFOREMATCHSCREEN_H
#define KICKABOUT_MODES_BEFOREMATCHSCREEN_H

#include <functional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Mode.h"
#include "match/MatchSettings.h"
#include "modes/ScreenKeys.h"

class BeforeMatchScreen : public Mode {
public:
    // What the screen's rows change, top to bottom; the last kicks off.
    enum class Row { Length, Computer, RedTeam, BlueTeam, KickOff };
    // Handed the settings chosen when the player kicks off; the screen then goes back.
    using KickOff = std::function<void(const MatchSettings&)>;

    // For the menu's `entry` (a way to play, render/MenuEntries.h), starting at the settings in effect.
    // The Computer row is there only when the way to play leaves a side to the computer.
    BeforeMatchScreen(const AppContext& app, int entry, KickOff kickOff);

    // Up/Down (or the stick) choose a row, Left/Right (or the stick) change it; Enter or button 0
    // kicks off from any row; Escape or button 1 goes back to the menu with nothing kept. The pointer
    // chooses the row under it; a click changes it (on its left arrow back, else on) or kicks off.
    TickEvents step(const Devices& devices) override;
    Next next() override;
    void draw(BITMAP* frame) const override;
    std::string screen() const override { return "before match"; }

    const std::vector<Row>& rows() const { return rows_; }
    Row cursorRow() const { return rows_[cursor_]; }
    // What the match would kick off with now.
    const MatchSettings& chosen() const { return chosen_; }

private:
    void change(int step);
    int pointedRow(const Devices& devices) const;
    void drawRow(BITMAP* frame, int index) const;

    const int entry_;
    const KickOff kickOff_;
    MatchSettings chosen_;
    std::vector<Row> rows_;
    std::string computerSides_;  // "blue", "red" or "both sides"
    int cursor_ = 0;
    bool leaving_ = false;
    ChooseAndBack words_;
};

#endif
