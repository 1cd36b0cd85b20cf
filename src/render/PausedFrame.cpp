// PausedFrame: the dimming of a 16-bit frame and the enlarged shadowed PAUSED with its hint line.
#include "render/PausedFrame.h"

#include <cstdint>

#include "render/ShadowedText.h"
#include "render/View.h"

// Draws the pause screen straight onto the frame it is given: the picture is darkened in place, a
// small cached PAUSED is stretched over it, and the hint is written below. Because the dimming
// works on the frame's own pixels, each draw needs a freshly rendered frame; a second pass over
// the same one would darken it again.
static constexpr char kPausedText[] = "PAUSED";
static constexpr char kHintText[] = "P plays on, Esc leaves the match";
static constexpr int kPausedEnlargement = 5;
static constexpr int kHintGap = 16;
// The score line's ink and shadow.

// Every 5-6-5 field halved at once: shift right, then clear the bit each field took from its neighbour.
void dimFrame(BITMAP* frame) {
    if (bitmap_color_depth(frame) != kFrameColourDepth) {
        return;
    }
    // White 0xFFFF shifts to 0x7FFF and masks to 0x7BEF, taking the fields from 31, 63, 31 to 15,
    // 31, 15.
    static constexpr std::uint16_t kHalfMask = 0x7BEF;
    for (int y = 0; y < frame->h; ++y) {
        std::uint16_t* const row = reinterpret_cast<std::uint16_t*>(frame->line[y]);
        for (int x = 0; x < frame->w; ++x) {
            row[x] = static_cast<std::uint16_t>((row[x] >> 1) & kHalfMask);
        }
    }
}

PausedOverlay::~PausedOverlay() {
    if (word_ != nullptr) {
        destroy_bitmap(word_);
    }
}

BITMAP* PausedOverlay::word(int depth) {
    // The overlay owns this bitmap, so a returned pointer lasts only until a call with another
    // depth.
    if (word_ == nullptr || bitmap_color_depth(word_) != depth) {
        if (word_ != nullptr) {
            destroy_bitmap(word_);
        }
        // The extra pixel each way holds the shadow.
        word_ = create_bitmap_ex(depth, text_length(font, kPausedText) + 1, text_height(font) + 1);
        clear_to_color(word_, bitmap_mask_color(word_));
        wordText_.draw(word_, kPausedText, 0, 0, makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey),
                       makecol_depth(depth, 0, 0, 0));
    }
    return word_;
}

void PausedOverlay::draw(BITMAP* frame) {
    dimFrame(frame);
    BITMAP* const word = this->word(bitmap_color_depth(frame));
    const int width = word->w * kPausedEnlargement;
    const int height = word->h * kPausedEnlargement;
    // The word's bottom edge rests on the frame's middle: with height 480 and an 8-pixel font, 9 *
    // 5 = 45, top is 195 and the hint starts at 256.
    const int top = frame->h / 2 - height;
    masked_stretch_blit(word, frame, 0, 0, word->w, word->h, frame->w / 2 - width / 2, top, width, height);
    hint_.draw(frame, kHintText, frame->w / 2 - text_length(font, kHintText) / 2, top + height + kHintGap,
               makecol_depth(bitmap_color_depth(frame), kInkGrey, kInkGrey, kInkGrey), makecol_depth(bitmap_color_depth(frame), 0, 0, 0));
}
