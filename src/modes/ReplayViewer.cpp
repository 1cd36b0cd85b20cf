// ReplayViewer: key presses to player commands, a line on standard output at the end, and the overlay's text.
#include "modes/ReplayViewer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/EventLog.h"
#include "render/GameFrame.h"
#include "app/ScreenName.h"
#include "input/GameKeys.h"
#include "camera/Camera.h"
#include "render/ShownClock.h"
#include "modes/ScreenLook.h"

// Plays a recorded match back in the window. Each step turns key presses into commands for the
// player, lets the player advance the shared game by one frame, reports the end once on standard
// output, and then gives the clip its slice. Drawing changes none of the playback: it shows the
// game as the last step left it, with the status, notice, clip line and key box on top.
static constexpr int kStatusY = kFrameHeight - 14;
static constexpr int kNoticeY = kFrameHeight - 28;
// The viewer's keys, in a box at the top left until H hides it, clear of the score line on the right.
static const std::vector<std::string> kViewerKeys = {
    "Space or P: pause   Home: kickoff", "Left/Right: " + std::to_string(kSeekSeconds) + " s back and on",
    "Up/Down: speed, " + speedRangeText(), "E: save the last " + std::to_string(kViewerClipSeconds) + " s as a clip",
    "M: sound  Esc: leave  H: hide keys"};

// The player and the clip are built from the members, not from the parameter, which has been moved
// from by then; game_ and replay_ must therefore stay declared before them.
ReplayViewer::ReplayViewer(const View& view, Replay replay)
    : view_(view),
      replay_(std::move(replay)),
      player_(game_, replay_),
      clip_(replay_, view.assetRoot),
      rulesDiffer_(!replay_.version10 && replay_.rulesDigest != rulesDigest()) {
    if (rulesDiffer_) {
        player_.togglePause();
    }
}

TickEvents ReplayViewer::step(const Devices& devices) {
    // Keys act before the frame, so a pause or seek shows in the same tick, and the clip is told
    // the tick and clock reached after it.
    act(devices);
    const TickEvents events = player_.frame();
    tellTheEnd();
    clip_.tick(devices.pressed[kClipKey] > 0, player_.tick(), shownClockTicks(game_.world));
    return events;
}

Next ReplayViewer::next() {
    if (!quit_) {
        return Next::stay();
    }
    clip_.finish();
    return Next::back();
}

std::string ReplayViewer::screen() const {
    return screenName(game_);
}

void ReplayViewer::act(const Devices& devices) {
    const auto& pressed = devices.pressed;
    // A press counts as well as a held key, so a tap shorter than a tick still leaves.
    quit_ = devices.held[kQuitKey] || pressed[kQuitKey] > 0;
    // Presses of both pause keys add up, each one toggling, so two in one tick cancel out.
    const int pauses = pressed[kReplayPauseKey] + pressed[kPauseKey];
    for (int n = 0; n < pauses; ++n) {
        player_.togglePause();
    }
    for (int n = 0; n < pressed[kFasterKey]; ++n) {
        player_.faster();
    }
    for (int n = 0; n < pressed[kSlowerKey]; ++n) {
        player_.slower();
    }
    // Opposite presses cancel and the rest become one seek: three forward and one back give two
    // steps, 20 seconds on.
    const int seekSteps = pressed[kSeekForwardKey] - pressed[kSeekBackKey];
    if (seekSteps != 0) {
        player_.seekBy(seekSteps * kSeekTicks);
    }
    // Done after the relative seek, so kickoff wins when both are pressed in one tick.
    if (pressed[kKickoffKey] > 0) {
        player_.seek(0);
    }
    if (pressed[kViewerKeysKey] % 2 != 0) {
        keysShown_ = !keysShown_;
    }
    if (pauses > 0 || pressed[kFasterKey] > 0 || pressed[kSlowerKey] > 0 || pressed[kSeekBackKey] > 0 ||
        pressed[kSeekForwardKey] > 0 || pressed[kKickoffKey] > 0) {
        // Logged before this tick's frame is played, so the tick is the one the keys left the
        // player on; substr(1) drops the speed text's first character.
        logEvent("replay tick " + std::to_string(player_.tick()) + " speed " + player_.speedText().substr(1) +
                 (player_.paused() ? " paused" : " running"));
    }
}

// Said once, for whoever started the replay from a terminal.
void ReplayViewer::tellTheEnd() {
    // Once told, seeking back and reaching the end again prints nothing more.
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
    // Flushed at once, since standard output may be buffered when it goes to a file or pipe.
    std::fflush(stdout);
}

void ReplayViewer::draw(BITMAP* frame) const {
    const MatchSettings& recorded = game_.world.settings;
    drawGameFrame(view_, game_, frame, kits_.looks(view_, recorded.redTeam, recorded.blueTeam));
    drawOverlay(frame);
    clip_.drawMessage(frame);
    if (keysShown_) {
        drawNoticeBox(frame, kViewerKeys);
    }
}

void ReplayViewer::drawOverlay(BITMAP* frame) const {
    const int grey = makecol(kInkGrey, kInkGrey, kInkGrey);
    const int black = makecol(0, 0, 0);
    std::string status = "REPLAY  " + shownClockText(shownClockTicks(game_.world)) + "  " + player_.speedText();
    if (player_.paused()) {
        status += "  PAUSED";
    }
    if (!keysShown_) {
        status += "  H: keys";
    }
    status_.draw(frame, status, kTextMargin, kStatusY, grey, black);
    std::string notice;
    // The first case that holds is the one shown: going out of step hides all the others, and a
    // verified replay no longer carries the warning about other rules.
    if (player_.showsOutOfStep()) {
        notice = "OUT OF STEP at " + shownClockText(shownClockTicks(game_.world)) + " (play tick " +
                 std::to_string(player_.tick()) + "): the replay stops here";
    } else if (player_.verified()) {
        notice = "VERIFIED: the match as it was played";
    } else if (replay_.version10) {
        notice = player_.playedThrough() ? "VERSION 1.0 REPLAY: played to its end, the final score as recorded"
                                         : "VERSION 1.0 REPLAY: checked only by its final score";
    } else if (rulesDiffer_) {
        notice = "Made by version " + replay_.gameVersion + " with other rules: it may go out of step";
    }
    if (!notice.empty()) {
        notice_.draw(frame, notice, kTextMargin, kNoticeY, player_.showsOutOfStep() ? makecol(255, 64, 64) : grey,
                     black);
    }
}
