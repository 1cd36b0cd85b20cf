// The pad's word: drawn near the top of every screen for three seconds after a pad came or went, then gone.
#include <gtest/gtest.h>

#include <allegro.h>

#include "app/PadWord.h"
#include "render/ShadowedText.h"

namespace {

// The rows of the frame with the word's ink in them, as [first, last]; {-1, -1} for none.
std::pair<int, int> inkRows(BITMAP* frame) {
    const int ink = makecol_depth(16, kInkGrey, kInkGrey, kInkGrey);
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            if (getpixel(frame, x, y) == ink) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST(PadWordTest, TheLastWordShowsForThreeSecondsBelowTheScoreLine) {
    BITMAP* const frame = create_bitmap_ex(16, 800, 600);
    PadWord word;
    word.say({});
    EXPECT_FALSE(word.showing()) << "no word, nothing to show";
    word.say({"Pad connected: First - plays blue", "Pad connected: Second - plays red"});
    for (int tick = 0; tick < 99; ++tick) {
        word.tick();
    }
    clear_to_color(frame, makecol_depth(16, 0, 96, 0));
    word.draw(frame);
    const std::pair<int, int> rows = inkRows(frame);
    EXPECT_GE(rows.first, 40) << "clear of the score line and the boards behind the far touchline";
    EXPECT_LE(rows.second, 56);
    word.tick();
    EXPECT_FALSE(word.showing()) << "gone after 100 ticks of 30 ms";
    clear_to_color(frame, makecol_depth(16, 0, 96, 0));
    word.draw(frame);
    EXPECT_EQ(inkRows(frame).first, -1);
    destroy_bitmap(frame);
}
