// The parts of a clip that need no encoder: clock times to ticks, the highlights' ranges, the colour
// conversion with nearest-pixel scaling, the sound mix, and the viewer's shortened line.
#include <gtest/gtest.h>

#include <algorithm>

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "ReplayFixtures.h"
#include "modes/ViewerClip.h"
#include "export/ClipExport.h"
#include "export/ClipTimes.h"
#include "export/Highlights.h"
#include "export/ScaledYuv.h"
#include "export/SoundMix.h"
#include "match/Game.h"

namespace {

constexpr int kComputerMatch = 4;

int clockOf(const char* text) {
    int clock = -1;
    EXPECT_TRUE(parseShownClock(text, &clock)) << text;
    return clock;
}

TEST(ClipTimesTest, ShownTimesBecomeTheTicksThatShowThem) {
    // A replay from the kickoff (15:00) to tick 2200, whose last frame shows clock 15800, "13:10".
    const std::optional<int> none;
    const struct {
        std::optional<int> from, to;
        int first, last;
    } cases[] = {
        {none, none, 0, 2200},
        {clockOf("14:30"), clockOf("14:29"), 581, 620},  // 17419 down to 17380
        {clockOf("15:00"), clockOf("15:00"), 0, 0},      // only the kickoff shows 15:00
        {clockOf("14:59"), clockOf("14:59"), 1, 20},
        {none, clockOf("13:10"), 0, 2200},  // 13:10 shows from clock 15819; the replay ends at 15800
    };
    for (const auto& c : cases) {
        ClipRange range;
        std::string problem;
        ASSERT_TRUE(clipRangeOf(kMatchTicks, 2200, kMatchTicks, c.from, c.to, &range, &problem)) << problem;
        EXPECT_EQ(range.firstTick, c.first);
        EXPECT_EQ(range.lastTick, c.last);
    }
    for (const char* outside : {"15:01", "13:09", "0:00"}) {
        ClipRange range;
        std::string problem;
        EXPECT_FALSE(clipRangeOf(kMatchTicks, 2200, kMatchTicks, clockOf(outside), none, &range, &problem)) << outside;
        EXPECT_EQ(problem, std::string("--from ") + outside + " is outside the match, which shows 15:00 to 13:10");
    }
    // A three-minute match shows a second every 6 or 7 ticks: 14:30 on clocks 5806 down to 5800, 14:29
    // from 5799 down to 5794; the replay's 2200 ticks end on clock 3800, which shows 9:30.
    ClipRange shortRange;
    std::string problem;
    ASSERT_TRUE(clipRangeOf(6000, 2200, 6000, clockOf("14:30"), clockOf("14:29"), &shortRange, &problem)) << problem;
    EXPECT_EQ(shortRange.firstTick, 194);
    EXPECT_EQ(shortRange.lastTick, 206);
    EXPECT_FALSE(clipRangeOf(6000, 2200, 6000, clockOf("9:29"), none, &shortRange, &problem));
    EXPECT_EQ(problem, "--from 9:29 is outside the match, which shows 15:00 to 9:30");
    EXPECT_EQ(shownClockText(clockOf("9:05")), "9:05");
    for (const auto& [clock, text] : {std::pair{18000, "15:00"}, {0, "0:00"}, {19, "0:00"}, {-20, "-0:01"}, {-1219, "-1:00"}}) {
        EXPECT_EQ(shownClockText(clock), text) << clock;
    }
    EXPECT_EQ(clipMilliseconds({{0, 99}, {200, 299}}), 6000);
}

TEST(HighlightsTest, EachGoalFromEightSecondsBeforeToItsKickoffMergedAndHeldInTheReplay) {
    const struct {
        std::vector<int> goals;
        int lastTick;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {{}, 18000, {}},
        {{1000}, 18000, {{733, 1150}}},
        {{100, 5000}, 5100, {{0, 250}, {4733, 5100}}},
        {{1000, 1300}, 18000, {{733, 1450}}},  // the second starts before the first's kickoff ends
        {{1000, 1418}, 18000, {{733, 1568}}},  // ranges that touch are one
        {{1000, 1419}, 18000, {{733, 1150}, {1152, 1569}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const ClipRange& range : highlightRanges(c.goals, c.lastTick)) {
            got.emplace_back(range.firstTick, range.lastTick);
        }
        EXPECT_EQ(got, c.ranges);
    }
}

TEST(HighlightsTest, GoalsAreFoundWhereTheScoreChanges) {
    // The computer match's first goal is at play tick 1820 (match-trace 4 shows the score change there).
    Game game;
    startMatch(game, kComputerMatch);
    ReplayRecorder recorder;
    recorder.begin(game, kComputerMatch);
    for (int tick = 0; tick < 1900; ++tick) {
        game.update(TickInput());
        recorder.add(TickInput(), game);
    }
    EXPECT_EQ(goalTicks(recorder.finish()), std::vector<int>{1820});
}

// A 16-bit picture of `width` x `height` with the given raw pixel values, row by row.
BITMAP* pictureOf(int width, int height, const std::vector<uint16_t>& pixels) {
    BITMAP* const picture = create_bitmap_ex(16, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            reinterpret_cast<uint16_t*>(picture->line[y])[x] = pixels[static_cast<size_t>(y * width + x)];
        }
    }
    return picture;
}

struct Planes {
    std::vector<uint8_t> y, cb, cr;
    int width;
    Planes(int w, int h) : y(static_cast<size_t>(w * h)), cb(y.size() / 4), cr(y.size() / 4), width(w) {}
    YuvPlanes view() { return YuvPlanes{{y.data(), cb.data(), cr.data()}, {width, width / 2, width / 2}}; }
};

TEST(ScaledYuvTest, StudioRangeColoursInEitherPixelLayout) {
    const uint16_t white = 0xFFFF, black = 0;
    const struct {
        bool redLow;
        uint16_t red;
    } layouts[] = {{false, 0xF800}, {true, 0x001F}};
    for (const auto& layout : layouts) {
        BITMAP* const picture = pictureOf(2, 2, {white, layout.red, black, layout.red});
        Planes out(2, 2);
        ScaledYuv(layout.redLow).convert(picture, 1, out.view());
        EXPECT_EQ(out.y, (std::vector<uint8_t>{235, 81, 16, 81}));
        // The colour sample is the mean of the block: white and black are grey, red is Cb 90, Cr 240.
        EXPECT_EQ(out.cb[0], (128 + 90 + 128 + 90 + 2) / 4);
        EXPECT_EQ(out.cr[0], (128 + 240 + 128 + 240 + 2) / 4);
        destroy_bitmap(picture);
    }
}

TEST(ScaledYuvTest, NearestPixelsAtAWholeScale) {
    const uint16_t white = 0xFFFF, red = 0xF800;
    BITMAP* const picture = pictureOf(2, 2, {white, red, red, white});
    Planes out(6, 6);
    ScaledYuv(false).convert(picture, 3, out.view());
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool isWhite = (x / 3 == y / 3);
            EXPECT_EQ(out.y[static_cast<size_t>(y * 6 + x)], isWhite ? 235 : 81) << x << "," << y;
        }
    }
    // Colour sample (1, 1) covers output pixels 2 and 3 each way: one of each source pixel.
    EXPECT_EQ(out.cr[0], 128);
    EXPECT_EQ(out.cr[1 * 3 + 1], (128 + 240 + 240 + 128 + 2) / 4);
    EXPECT_EQ(out.cr[2 * 3 + 2], 128);
    EXPECT_EQ(out.cr[0 * 3 + 2], 240);
    // At twice the size each colour sample is one source pixel's.
    Planes twice(4, 4);
    ScaledYuv(false).convert(picture, 2, twice.view());
    EXPECT_EQ(twice.cr, (std::vector<uint8_t>{128, 240, 240, 128}));
    EXPECT_EQ(twice.cb, (std::vector<uint8_t>{128, 90, 90, 128}));
    destroy_bitmap(picture);
}

constexpr int kSamplesPerTick = kMixRate * kTickMilliseconds / 1000;

TEST(SoundMixTest, SoundsStartAtTheirTickAnOctaveUpAndAddUpWithinFullScale) {
    // A kick of 2000 recorded samples at 22050 Hz, three quarters of full scale, is 2000 mixed samples
    // at 44100 Hz: it ends in the second tick.
    SAMPLE* const kick = create_sample(16, 0, 22050, 2000);
    for (unsigned long i = 0; i < kick->len; ++i) {
        static_cast<uint16_t*>(kick->data)[i] = static_cast<uint16_t>(32768 + 24576);
    }
    SAMPLE* sounds[kSoundCount] = {nullptr, kick, nullptr};
    SoundMix mix(sounds);
    TickEvents kicked;
    kicked.soundStarts[SoundKick] = 1;
    TickEvents goal;
    goal.soundStarts[SoundGoal] = 1;  // no sample loaded: silent
    std::vector<float> track;
    mix.tick(goal, &track);
    mix.tick(kicked, &track);
    mix.tick(TickEvents(), &track);
    ASSERT_EQ(track.size(), static_cast<size_t>(3 * kSamplesPerTick));
    const auto at = [&](int tick, int sample) { return track[static_cast<size_t>(tick * kSamplesPerTick + sample)]; };
    EXPECT_EQ(at(0, kSamplesPerTick - 1), 0.0f);
    EXPECT_EQ(at(1, 0), 0.75f);
    EXPECT_EQ(at(2, 2000 - kSamplesPerTick - 1), 0.75f);
    EXPECT_EQ(at(2, 2000 - kSamplesPerTick), 0.0f);
    // Kicks in two ticks in a row overlap: 1.5, held at full scale, until the first one ends.
    std::vector<float> loud;
    SoundMix twice(sounds);
    twice.tick(kicked, &loud);
    twice.tick(kicked, &loud);
    EXPECT_EQ(loud[static_cast<size_t>(kSamplesPerTick)], 1.0f);
    EXPECT_EQ(loud[static_cast<size_t>(2000)], 0.75f);
    destroy_sample(kick);
}

// A sound whose rate or length no sound has, however it came to be, stays silent: the mix never steps
// backwards, stands still or runs past its samples.
TEST(SoundMixTest, ASoundWithoutAUsableRateOrLengthStaysSilent) {
    const struct {
        int bits;
        int rate;
        int length;
    } cases[] = {{16, -22050, 2000}, {16, 0, 2000}, {16, 1 << 30, 2000}, {8, -1, 50}, {12, 22050, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        SAMPLE* const kick = create_sample(c.bits == 12 ? 16 : c.bits, 0, c.rate, c.length);
        ASSERT_NE(nullptr, kick);
        kick->bits = c.bits;
        std::fill_n(static_cast<uint8_t*>(kick->data), c.length * (c.bits == 8 ? 1 : 2), 0xF0);
        SAMPLE* sounds[kSoundCount] = {nullptr, kick, nullptr};
        SoundMix mix(sounds);
        TickEvents kicked;
        kicked.soundStarts[SoundKick] = 1;
        std::vector<float> track;
        for (int tick = 0; tick < 200; ++tick) {
            mix.tick(tick % 10 == 0 ? kicked : TickEvents(), &track);
        }
        EXPECT_EQ(std::count(track.begin(), track.end(), 0.0f), static_cast<long>(track.size()));
        destroy_sample(kick);
    }
}

TEST(ClipExportTest, ThePicturesAndSoundsAreReadFromTheFolderHandedIn) {
    Game game;
    const Replay replay = recordMatch(game, kComputerMatch, 40, 1, false).replay;
    // The working directory holds data/; a folder that does not has each file named under it.
    const ClipExport here("", replay, {{0, 30}}, 1);
    EXPECT_TRUE(here.missingAssets().empty());
    const ClipExport elsewhere("/nowhere/", replay, {{0, 30}}, 1);
    const std::vector<std::string> missing = elsewhere.missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "/nowhere/data/fieldshort.bmp"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "/nowhere/data/sound0.wav"), missing.end());
    for (const std::string& file : missing) {
        EXPECT_EQ(file.rfind("/nowhere/data/", 0), 0u) << file;
    }
}

TEST(ViewerClipTest, ALongPathKeepsItsStartAndEnd) {
    const struct {
        const char* text;
        size_t longest;
        const char* shown;
    } cases[] = {
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {"/home/player/.local/share/kickabout/replays/clip.mp4", 20, "/home/pl.../clip.mp4"},
        {"abcdefghijk", 10, "abc...hijk"},
    };
    for (const auto& c : cases) {
        const std::string shown = shortenedInTheMiddle(c.text, c.longest);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), c.longest);
    }
}

}  // namespace
