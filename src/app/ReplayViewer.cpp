// ReplayViewer: key presses to player commands, a line on standard output at the end, and the overlay's text.
#include "app/ReplayViewer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/EventLog.h"
#include "camera/Camera.h"
#include "render/ShownClock.h"

// Steers a ReplayPlayer by keys. Each tick() turns held keys into fresh presses, act() applies
// them to the player, the player runs a frame and tellTheEnd() prints the outcome. drawOverlay()
// then reads the player's state and the game's clock. The game and the replay are held by
// reference, so both must outlive the viewer.
static constexpr int kOverlayX = 8;
static constexpr int kStatusY = kFrameHeight - 14;
static constexpr int kNoticeY = kFrameHeight - 28;

// A version 1.0 replay is left out of the digest comparison, so it is not paused here whatever its
// digest.
ReplayViewer::ReplayViewer(Game& game, const Replay& replay)
    : game_(game), replay_(replay), player_(game, replay), rulesDiffer_(!replay.version10 && replay.rulesDigest != rulesDigest()) {
    if (rulesDiffer_) {
        player_.togglePause();
    }
}

TickEvents ReplayViewer::tick(const ReplayKeys& held) {
    ReplayKeys pressed;
    pressed.pause = pauseKey_.pressed(held.pause);
    pressed.back = backKey_.pressed(held.back);
    pressed.forward = forwardKey_.pressed(held.forward);
    pressed.faster = fasterKey_.pressed(held.faster);
    pressed.slower = slowerKey_.pressed(held.slower);
    pressed.kickoff = kickoffKey_.pressed(held.kickoff);
    // Quit follows the held state, unlike the other keys, and act() overwrites quit_ on each tick.
    pressed.quit = held.quit;
    act(pressed);
    // The presses have acted by now, so this frame already runs from the new place and at the new
    // speed.
    const TickEvents events = player_.frame();
    tellTheEnd();
    return events;
}

void ReplayViewer::act(const ReplayKeys& pressed) {
    quit_ = pressed.quit;
    if (pressed.pause) {
        player_.togglePause();
    }
    if (pressed.faster) {
        player_.faster();
    }
    if (pressed.slower) {
        player_.slower();
    }
    if (pressed.back) {
        player_.seekBy(-kSeekTicks);
    }
    if (pressed.forward) {
        player_.seekBy(kSeekTicks);
    }
    if (pressed.kickoff) {
        player_.seek(0);
    }
    // Logged after the changes are made, so the line gives the resulting tick and speed; several
    // keys pressed in one tick share one line.
    if (pressed.pause || pressed.faster || pressed.slower || pressed.back || pressed.forward || pressed.kickoff) {
        logEvent("replay tick " + std::to_string(player_.tick()) + " speed " + std::to_string(player_.speed()) +
                 (player_.paused() ? " paused" : " running"));
    }
}

// Said once, for whoever started the replay from a terminal.
void ReplayViewer::tellTheEnd() {
    // told_ stays set after seeking back, so reaching the end again prints nothing.
    if (told_ || !player_.atEnd()) {
        return;
    }
    told_ = true;
    if (player_.verified()) {
        std::printf("kickabout: replay verified: %d play ticks, every checksum equal\n", player_.lastTick());
    } else if (player_.playedThrough()) {
        std::printf("kickabout: %s; played to its end: %d play ticks, the final score as recorded\n", kVersion10Note,
                    player_.lastTick());
    } else {
        std::printf("kickabout: replay out of step at play tick %d of %d\n", player_.tick(), player_.lastTick());
    }
    std::fflush(stdout);
}

static std::string shownClock(int clock) {
    // The sign is written separately: less than a minute below zero the minutes are 0, which
    // cannot carry a minus.
    const ShownTime time = shownTime(std::abs(clock));
    char text[24];
    std::snprintf(text, sizeof text, "%s%d:%02d", clock < 0 ? "-" : "", time.minutes, time.seconds);
    return text;
}

void ReplayViewer::drawOverlay(BITMAP* frame) {
    const int grey = makecol(kInkGrey, kInkGrey, kInkGrey);
    const int black = makecol(0, 0, 0);
    std::string status = "REPLAY  " + shownClock(game_.world.matchClock) + "  x" + std::to_string(player_.speed());
    if (player_.paused()) {
        status += "  PAUSED";
    }
    status_.draw(frame, status, kOverlayX, kStatusY, grey, black);
    std::string notice;
    // The first case that holds is shown, so a replay made with other rules that still verifies
    // says VERIFIED instead of the warning.
    if (player_.showsOutOfStep()) {
        notice = "OUT OF STEP at play tick " + std::to_string(player_.tick()) + ": the replay stops here";
    } else if (player_.verified()) {
        notice = "VERIFIED: the match as it was played";
    } else if (replay_.version10) {
        notice = player_.playedThrough() ? "VERSION 1.0 REPLAY: played to its end, the final score as recorded"
                                         : "VERSION 1.0 REPLAY: checked only by its final score";
    } else if (rulesDiffer_) {
        notice = "Made by version " + replay_.gameVersion + " with other rules: it may go out of step";
    }
    if (!notice.empty()) {
        notice_.draw(frame, notice, kOverlayX, kNoticeY, player_.showsOutOfStep() ? makecol(255, 64, 64) : grey,
                     black);
    }
}
