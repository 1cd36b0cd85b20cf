// PlayMode: the game as a person plays it: the menu, matches and the result screens, with P's pause, S's save and today's goal show.
#ifndef KICKABOUT_MODES_PLAYMODE_H
#define KICKABOUT_MODES_PLAYMODE_H

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "modes/MatchSaving.h"
#include "app/Mode.h"
#include "modes/Pause.h"
#include "render/PausedFrame.h"
#include "match/Game.h"
#include "modes/MatchPresenter.h"
#include "net/OnlineMatch.h"
#include "modes/MainMenu.h"

class PlayMode : public Mode {
public:
    // `recordPath`: where --record saves each match; empty when not asked. `online`: the port, delay
    // and tick the menu's Online screen hosts and joins with.
    PlayMode(AppContext& app, std::string recordPath, const OnlineOptions& online = OnlineOptions());

    // On the menu the cursor reads the devices and the rules follow it; elsewhere the tick's input is
    // read with the settings' keys, and the match runs unless paused or an instant replay plays (a key
    // or button skips it), and is recorded. Today's presentation then tells the tick's moments.
    TickEvents step(const Devices& devices) override;
    // The menu's Cup, Online, Replays and Options open their screens over this one, and today a way to
    // play opens the before-match screen, whose kick-off the next step starts; its Quit ends the game.
    Next next() override;
    // The game's frame (today's or classic), the goal's banner, the instant replay in its place, the
    // result's story, the line saying where S saved the match, and the pause overlay while paused.
    void draw(BITMAP* frame) const override;
    // None while an instant replay plays, so the event log names the screen again after it.
    std::string screen() const override;
    // A match in play goes to --record's file as far as it was played.
    void close() override { saving_.endRun(); }

    // The match the menu starts, which an online match opened over this mode plays too.
    Game& game() { return game_; }
    const Game& game() const { return game_; }
    bool paused() const { return pause_.paused(); }
    // The menu's highlighted entry (render/MenuEntries.h).
    int menuCursor() const { return menu_.cursor(); }
    // Today's goal banner and instant replay over the match; the story its result screen tells.
    const GoalShow& goalShow() const { return presenter_.goalShow(); }

private:
    MenuScreens menuScreens(const OnlineOptions& online, const std::string& recordPath);
    void openBeforeMatch(MenuTick* asked);

    AppContext& app_;
    Game game_;
    Pause pause_;
    mutable PausedOverlay paused_;  // keeps its pictures between frames
    MatchSaving saving_;
    MainMenu menu_;
    MatchPresenter presenter_;
    std::unique_ptr<Mode> opening_;  // the screen the menu chose this tick, or the match again in the viewer
    std::optional<MatchSettings> chosenBeforeMatch_;  // kicked off on the before-match screen: the next tick starts it
    bool clickHeldFromMenu_ = false;  // the left button, held since a tick on the menu
};

#endif
