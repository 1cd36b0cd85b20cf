// ViewerClip: the clip named by the time it was asked for, of the last ticks shown.
#include "modes/ViewerClip.h"

#include <algorithm>

#include "camera/Camera.h"
#include "app/EventLog.h"
#include "render/ShownClock.h"
#include "replay/ReplayFolder.h"
#include "files/TimeStamp.h"

// Above the replay overlay's two lines.
static constexpr int kMessageY = kFrameHeight - 42;

// The date and time it was asked for, and the match clock it ends on as the score line shows it:
// "2026-12-16_10-00-00_clip-at-13m40s.mp4" (a golden goal's play: "clip-at-minus-0m12s").
static std::string clipName(int shownClock) {
    std::string clock = shownClockText(shownClock);
    const bool belowZero = clock[0] == '-';
    clock = clock.substr(belowZero ? 1 : 0);
    clock.replace(clock.find(':'), 1, "m");
    return timeStamp(localNow()) + "_clip-at-" + (belowZero ? "minus-" : "") + clock + "s.mp4";
}

void ViewerClip::tick(bool clipPressed, int shownTick, int shownClock) {
    if (clipPressed && !writing_.busy()) {
        start(shownTick, shownClock);
    }
    writing_.step();
}

void ViewerClip::finish() {
    writing_.finish();
}

void ViewerClip::start(int shownTick, int shownClock) {
    std::string folder;
    std::string error;
    if (!makeReplayFolder(&folder, &error)) {
        writing_.refuse(error);
        return;
    }
    const std::string path = folder + "/" + clipName(shownClock);
    logEvent("clip " + path + " ends at tick " + std::to_string(shownTick));
    const ClipRange range{std::max(0, shownTick - kViewerClipTicks + 1), shownTick};
    writing_.start(replay_, {range}, path, "a clip");
}

void ViewerClip::drawMessage(BITMAP* frame) const {
    const std::string& message = writing_.message();
    if (!message.empty()) {
        text_.draw(frame, fittedToWidth(message, kFrameWidth - 2 * kTextMargin), kTextMargin, kMessageY,
                   makecol(kInkGrey, kInkGrey, kInkGrey), makecol(0, 0, 0));
    }
}
