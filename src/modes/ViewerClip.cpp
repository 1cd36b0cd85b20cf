// ViewerClip: the clip named by the time it was asked for, of the last ticks shown.
#include "modes/ViewerClip.h"

#include <algorithm>

#include "camera/Camera.h"
#include "replay/ReplayFolder.h"
#include "files/TimeStamp.h"

// Above the replay overlay's two lines.
static constexpr int kMessageY = kFrameHeight - 42;

static std::string clipName(int shownTick) {
    return timeStamp(localNow()) + "_clip-tick-" + std::to_string(shownTick) + ".mp4";
}

void ViewerClip::tick(bool clipPressed, int shownTick) {
    if (clipPressed && !writing_.busy()) {
        start(shownTick);
    }
    writing_.step();
}

void ViewerClip::finish() {
    writing_.finish();
}

void ViewerClip::start(int shownTick) {
    std::string folder;
    std::string error;
    if (!makeReplayFolder(&folder, &error)) {
        writing_.refuse(error);
        return;
    }
    const ClipRange range{std::max(0, shownTick - kViewerClipTicks + 1), shownTick};
    writing_.start(replay_, {range}, folder + "/" + clipName(shownTick), "a clip");
}

void ViewerClip::drawMessage(BITMAP* frame) const {
    const std::string& message = writing_.message();
    if (!message.empty()) {
        text_.draw(frame, fittedToWidth(message, kFrameWidth - 2 * kTextMargin), kTextMargin, kMessageY,
                   makecol(kInkGrey, kInkGrey, kInkGrey), makecol(0, 0, 0));
    }
}
