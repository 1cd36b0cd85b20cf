// PadWord: the pad's word kept for three seconds and drawn with the game's shadowed text.
#include "app/PadWord.h"

#include "match/World.h"

// Holds one word and a countdown of ticks. A new word replaces the old and restarts the countdown,
// tick() lowers it, and draw() does nothing once it is zero.
static constexpr int kShownTicks = 3000 / kTickMilliseconds;
static constexpr int kWordY = 44;

void PadWord::say(const std::vector<std::string>& words) {
    if (!words.empty()) {
        word_ = words.back();
        ticksLeft_ = kShownTicks;
    }
}

void PadWord::tick() {
    // Stops at zero, so showing() stays false until the next word.
    if (ticksLeft_ > 0) {
        --ticksLeft_;
    }
}

void PadWord::draw(BITMAP* frame) {
    if (!showing()) {
        return;
    }
    const std::string line = fittedToWidth(word_, frame->w - 2 * kTextMargin);
    const int depth = bitmap_color_depth(frame);
    text_.draw(frame, line, (frame->w - text_length(font, line.c_str())) / 2, kWordY,
               makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey), makecol_depth(depth, 0, 0, 0));
}
