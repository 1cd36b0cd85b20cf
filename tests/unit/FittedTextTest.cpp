// Fitted text: a line shortened in the middle to the pixels it may take in the library's font.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/ShadowedText.h"

namespace {

// The 300 repeated letters alone take 2400 pixels, so the path overflows its 784-pixel case
// whatever surrounds them.
const std::string kLongPath = "Match saved to /home/" + std::string(300, 'p') +
                              "/.local/share/kickabout/replays/2026-12-16_18-18-09_red-0_blue-0.kickabout-replay";

TEST(FittedTextTest, ALineTooWideKeepsItsStartAndEndAndFits) {
    // Stops the test here if the font differs, since the expected strings below hold only at 8
    // pixels a character.
    ASSERT_EQ(text_length(font, "12345678"), 64) << "the cases count the library's 8-pixel font";
    const struct {
        std::string text;
        // In pixels: 143 holds 17 whole characters, so the dots leave 14, seven from each end; 784
        // holds 98, and of the 95 left the odd one goes to the end, 47 before the dots and 48
        // after.
        int width;
        std::string shown;
    } cases[] = {
        {"Match saved to ~/m.kickabout-replay", 800, "Match saved to ~/m.kickabout-replay"},
        {"exactly its width", 136, "exactly its width"},
        {"one pixel too wide", 143, "one pix...oo wide"},
        {kLongPath, 784,
         "Match saved to /home/" + std::string(26, 'p') +
             "...026-12-16_18-18-09_red-0_blue-0.kickabout-replay"},
        {"abcdef", 16, "ab"},
        {"abcdef", 0, ""},
        {"abcdef", -5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const std::string shown = fittedToWidth(c.text, c.width);
        EXPECT_EQ(shown, c.shown);
        // An empty result still measures 0, so a negative width is raised to 0 before comparing.
        EXPECT_LE(text_length(font, shown.c_str()), std::max(c.width, 0));
    }
}

// Wrapped text: broken between words into lines that fit, the last holding the rest.
TEST(FittedTextTest, WrappedTextBreaksBetweenWordsAndTheLastLineHoldsTheRest) {
    const struct {
        std::string text;
        int width;  // in pixels: 8 a character
        // This limit outranks the width: with two lines of 56 pixels, "three four" stays together
        // at 80.
        std::size_t mostLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 800, 2, {"one two three"}},
        {"one two three", 56, 3, {"one two", "three"}},
        {"one two three four", 56, 2, {"one two", "three four"}},
        {"one two three", 56, 1, {"one two three"}},
        {"unbreakable word", 40, 2, {"unbreakable", "word"}},
        {"", 56, 2, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        // Widths are not checked here, because a single long word is kept whole: "unbreakable"
        // takes 88 pixels where 40 are allowed.
        EXPECT_EQ(wrappedToWidth(c.text, c.width, c.mostLines), c.lines);
    }
}

}  // namespace
