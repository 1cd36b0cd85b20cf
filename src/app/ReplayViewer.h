// ReplayViewer: watching a replay in the window: the keys, the player they steer, and the overlay.
#ifndef KICKABOUT_APP_REPLAYVIEWER_H
#define KICKABOUT_APP_REPLAYVIEWER_H

#include <allegro.h>

#include "app/KeyPress.h"
#include "input/ReadInput.h"
#include "render/ShadowedText.h"
#include "replay/ReplayPlayer.h"

// Right and Left seek this far: ten seconds of play.
constexpr int kSeekTicks = 333;

class ReplayViewer {
public:
    // A replay made with other rules starts paused, saying so.
    ReplayViewer(Game& game, const Replay& replay);

    // One window tick: keys pressed since the last tick act, then a frame of play. Returns the sounds to play.
    TickEvents tick(const ReplayKeys& held);
    bool quit() const { return quit_; }
    // The play tick on show.
    int shownTick() const { return player_.tick(); }
    // REPLAY, the match clock and the speed, and what the checksums say; over the game's own frame.
    void drawOverlay(BITMAP* frame);

private:
    void act(const ReplayKeys& pressed);
    void tellTheEnd();

    Game& game_;
    const Replay& replay_;
    ReplayPlayer player_;
    KeyPress pauseKey_;
    KeyPress backKey_;
    KeyPress forwardKey_;
    KeyPress fasterKey_;
    KeyPress slowerKey_;
    KeyPress kickoffKey_;
    bool rulesDiffer_;
    bool quit_ = false;
    bool told_ = false;
    ShadowedText status_;
    ShadowedText notice_;
};

#endif
