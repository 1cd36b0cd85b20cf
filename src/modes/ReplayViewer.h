// ReplayViewer: watching a replay in the window: the keys, the player they steer, the overlay, and the clip E saves.
#ifndef KICKABOUT_MODES_REPLAYVIEWER_H
#define KICKABOUT_MODES_REPLAYVIEWER_H

#include <allegro.h>

#include "app/Mode.h"
#include "assets/TeamKits.h"
#include "modes/ViewerClip.h"
#include "render/ShadowedText.h"
#include "render/View.h"
#include "replay/ReplayPlayer.h"
#include "match/TickTime.h"

// Right and Left seek this far, in seconds and in ticks of play.
constexpr int kSeekSeconds = 10;
constexpr int kSeekTicks = ticksOfSeconds(kSeekSeconds);

class ReplayViewer : public Mode {
public:
    // A replay made with other rules starts paused, saying so.
    ReplayViewer(const View& view, Replay replay);

    // Keys pressed this tick act, then a frame of play, then the clip being written gets its slice.
    TickEvents step(const Devices& devices) override;
    // Escape goes back, once the clip being written is finished.
    Next next() override;
    // The match as the replay shows it, with REPLAY, the clock, the speed, what the checksums say, and the clip's line.
    void draw(BITMAP* frame) const override;
    std::string screen() const override;
    void close() override { clip_.finish(); }

    // The play tick on show.
    int shownTick() const { return player_.tick(); }
    const ReplayPlayer& player() const { return player_; }

private:
    void act(const Devices& devices);
    void tellTheEnd();
    void drawOverlay(BITMAP* frame) const;

    const View& view_;
    Game game_;
    const Replay replay_;
    ReplayPlayer player_;
    ViewerClip clip_;
    bool rulesDiffer_;
    bool quit_ = false;
    bool told_ = false;
    bool keysShown_ = true;  // the box of the viewer's keys; H hides and shows it
    // Text drawn with a shadow keeps its last picture between frames.
    mutable ShadowedText status_;
    mutable ShadowedText notice_;
    mutable TeamKits kits_;  // the recorded teams' kits, loaded at the first frame
};

#endif
