// OnlinePlay: an online match in the game's window: the waiting screen, the match with its waiting line,
// and the notice saying why it ended, until Escape returns to the menu.
#ifndef KICKABOUT_APP_ONLINEPLAY_H
#define KICKABOUT_APP_ONLINEPLAY_H

#include <memory>
#include <string>
#include <vector>

#include "input/KeyBindings.h"
#include "net/OnlineMatch.h"
#include "render/View.h"

class OnlinePlay {
public:
    // Starts listening or connecting; a failure becomes the notice shown.
    OnlinePlay(Game& game, const View& view, const OnlineOptions& options);

    // One tick: `input` is this tick's devices read with onlineBindings(). Draws the frame into the game's
    // back buffer and returns the sounds to play.
    TickEvents tick(const TickInput& input, bool saveHeld);
    // The online match is over and its notice dismissed: the game goes on at the menu.
    bool done() const { return done_; }
    // The window is closing: the other side is told.
    void leave();

private:
    void play(const TickInput& input, TickEvents* sounds);
    void end();
    void drawWaiting();
    void drawNotice();
    void drawMatch();
    void save();

    Game& game_;
    const View& view_;
    ViewState viewState_;
    const OnlineOptions options_;
    std::unique_ptr<OnlineMatch> match_;
    std::vector<std::string> notice_;  // shown once the match is over
    std::string addresses_;
    bool done_ = false;
    bool canSave_ = false;   // the match has confirmed ticks that S can save
    bool saveArmed_ = false;  // S was up since the notice appeared
};

// The bindings to read an online tick with: blue's keys steer nothing, so blue is joystick 0 alone.
KeyBindings onlineBindings(const KeyBindings& keys);

#endif
