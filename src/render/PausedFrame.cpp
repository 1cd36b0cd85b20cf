// PausedFrame: the dimming of a 16-bit frame and the enlarged shadowed PAUSED with its hint line.
#include "render/PausedFrame.h"

#include <cstdint>

#include "render/ShadowedText.h"
#include "render/View.h"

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
    static constexpr std::uint16_t kHalfMask = 0x7BEF;
    for (int y = 0; y < frame->h; ++y) {
        std::uint16_t* const row = reinterpret_cast<std::uint16_t*>(frame->line[y]);
        for (int x = 0; x < frame->w; ++x) {
            row[x] = static_cast<std::uint16_t>((row[x] >> 1) & kHalfMask);
        }
    }
}

// PAUSED in the score line's style, drawn once small and kept.
static BITMAP* pausedWord(int depth) {
    static BITMAP* word = nullptr;
    if (word == nullptr || bitmap_color_depth(word) != depth) {
        if (word != nullptr) {
            destroy_bitmap(word);
        }
        word = create_bitmap_ex(depth, text_length(font, kPausedText) + 1, text_height(font) + 1);
        clear_to_color(word, bitmap_mask_color(word));
        // Kept for the whole run, as the score line's is.
        static ShadowedText* const text = new ShadowedText();
        text->draw(word, kPausedText, 0, 0, makecol_depth(depth, kInkGrey, kInkGrey, kInkGrey), makecol_depth(depth, 0, 0, 0));
    }
    return word;
}

void drawPausedOverlay(BITMAP* frame) {
    dimFrame(frame);
    BITMAP* const word = pausedWord(bitmap_color_depth(frame));
    const int width = word->w * kPausedEnlargement;
    const int height = word->h * kPausedEnlargement;
    const int top = frame->h / 2 - height;
    masked_stretch_blit(word, frame, 0, 0, word->w, word->h, frame->w / 2 - width / 2, top, width, height);
    static ShadowedText* const hint = new ShadowedText();
    hint->draw(frame, kHintText, frame->w / 2 - text_length(font, kHintText) / 2, top + height + kHintGap,
               makecol_depth(bitmap_color_depth(frame), kInkGrey, kInkGrey, kInkGrey), makecol_depth(bitmap_color_depth(frame), 0, 0, 0));
}
