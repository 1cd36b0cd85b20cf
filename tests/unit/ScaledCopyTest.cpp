// The enlarging copy and the screen layouts: every pixel against a plain nearest-pixel reference, borders left alone.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cmath>
#include <string>

#include "app/Display.h"
#include "app/ScaledCopy.h"

namespace {

// Feeds a synthetic 16-bit frame through ScaledCopy into targets sized by windowLayout and
// fullscreenLayout, then checks the result pixel by pixel. The layout's view is the link between
// the parts: it tells the copy where to draw and tells firstDifference which target pixels belong
// to the picture. Since an error in a layout could go unseen that way, other tests compare layouts
// and window scales with fixed numbers. Each test creates and destroys its own bitmaps, so none
// depends on another.
constexpr int kBorderColour = 0x1234;

// A frame whose every pixel differs from its neighbours: any wrong column or row shows.
BITMAP* patternedFrame() {
    // The caller owns the returned bitmap and must destroy it.
    BITMAP* const frame = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            // A step right adds 7 and a step down adds 131; the mask wraps the sum to 16 bits
            // without making neighbours equal.
            _putpixel16(frame, x, y, (x * 7 + y * 131) & 0xFFFF);
        }
    }
    return frame;
}

// The pixel under the centre of each target pixel, computed the plain way.
std::string firstDifference(BITMAP* frame, BITMAP* target, const FrameView& view) {
    // Scans row by row and names the first mismatch; an empty string means the whole target
    // matches, so a failed EXPECT_EQ prints the position.
    for (int y = 0; y < target->h; ++y) {
        for (int x = 0; x < target->w; ++x) {
            const bool inside = x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
            int wanted = kBorderColour;
            if (inside) {
                // The 0.5 samples at the pixel's centre. At x1.5, target columns 0, 1 and 2 give
                // 0.33, 1.0 and 1.67, so frame columns 0, 1 and 1. Multiplying before dividing
                // keeps the middle one exactly 1, which floor would otherwise be able to drop to
                // 0.
                const int sx = static_cast<int>(std::floor((x - view.x + 0.5) * kFrameWidth / view.width));
                const int sy = static_cast<int>(std::floor((y - view.y + 0.5) * kFrameHeight / view.height));
                wanted = _getpixel16(frame, sx, sy);
            }
            if (_getpixel16(target, x, y) != wanted) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

}  // namespace

TEST(ScaledCopyTest, EveryPixelIsTheFramePixelUnderItsCentre) {
    BITMAP* const frame = patternedFrame();
    const struct {
        const char* what;
        ScreenLayout layout;
    } cases[] = {
        {"x1", windowLayout(1.0)},
        {"x2", windowLayout(2.0)},
        {"x1.5", windowLayout(1.5)},
        {"x1.25", windowLayout(1.25)},
        {"x3", windowLayout(3.0)},
        {"full 1920x1080: borders left and right", fullscreenLayout(1920, 1080)},
        {"full 1280x1024: borders above and below", fullscreenLayout(1280, 1024)},
        {"full 1366x768", fullscreenLayout(1366, 768)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BITMAP* const target = create_bitmap_ex(16, c.layout.width, c.layout.height);
        // A new bitmap's contents are undefined, so the known fill is what lets a write outside
        // the view show up.
        clear_to_color(target, kBorderColour);
        ScaledCopy(c.layout.view).copy(frame, target);
        EXPECT_EQ(firstDifference(frame, target, c.layout.view), "");
        destroy_bitmap(target);
    }
    destroy_bitmap(frame);
}

// Checks doubling without the reference's floating-point arithmetic: frame pixel (x, y) must fill
// the 2 by 2 block that starts at (2x, 2y).
TEST(ScaledCopyTest, AWholeFactorRepeatsEveryPixelExactly) {
    BITMAP* const frame = patternedFrame();
    BITMAP* const target = create_bitmap_ex(16, 2 * kFrameWidth, 2 * kFrameHeight);
    ScaledCopy(windowLayout(2.0).view).copy(frame, target);
    // Steps of 7 and 3 sample the frame; the test above already covers every pixel at this scale.
    for (int y = 0; y < kFrameHeight; y += 7) {
        for (int x = 0; x < kFrameWidth; x += 3) {
            const int pixel = _getpixel16(frame, x, y);
            ASSERT_EQ(_getpixel16(target, 2 * x, 2 * y), pixel);
            ASSERT_EQ(_getpixel16(target, 2 * x + 1, 2 * y), pixel);
            ASSERT_EQ(_getpixel16(target, 2 * x, 2 * y + 1), pixel);
            ASSERT_EQ(_getpixel16(target, 2 * x + 1, 2 * y + 1), pixel);
        }
    }
    destroy_bitmap(target);
    destroy_bitmap(frame);
}

// The spare space is split evenly. On 1920x1080 the height allows 1080 * 4 / 3 = 1440 columns,
// leaving 480, so x is 240; on 1280x1024 the width allows 960 rows, leaving 64, so y is 32.
TEST(ScaledCopyTest, LayoutsKeepTheFourByThreeShapeCentred) {
    const struct {
        ScreenLayout layout;
        int width, height, x, y, shownWidth, shownHeight;
    } cases[] = {
        {windowLayout(1.0), 800, 600, 0, 0, 800, 600},
        {windowLayout(1.5), 1200, 900, 0, 0, 1200, 900},
        {windowLayout(4.0), 3200, 2400, 0, 0, 3200, 2400},
        {fullscreenLayout(1920, 1080), 1920, 1080, 240, 0, 1440, 1080},
        {fullscreenLayout(1280, 1024), 1280, 1024, 0, 32, 1280, 960},
        {fullscreenLayout(1024, 768), 1024, 768, 0, 0, 1024, 768},
        {fullscreenLayout(800, 600), 800, 600, 0, 0, 800, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(c.layout.width, c.width);
        EXPECT_EQ(c.layout.height, c.height);
        EXPECT_EQ(c.layout.view.x, c.x);
        EXPECT_EQ(c.layout.view.y, c.y);
        EXPECT_EQ(c.layout.view.width, c.shownWidth);
        EXPECT_EQ(c.layout.view.height, c.shownHeight);
    }
}

// A window fits a screen with room left for its title bar and the desktop's panel.
TEST(ScaledCopyTest, TheLargestWindowThatFitsTheScreen) {
    const struct {
        int width;
        int height;
        int largest;
    } cases[] = {
        {800, 600, 1},    {1024, 768, 1},   {1920, 1080, 1}, {1920, 1200, 1},
        {1600, 1248, 2},  {2560, 1440, 2},  {3840, 2160, 3}, {5120, 2880, 4}, {7680, 4320, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(largestFittingScale(c.width, c.height, 4), c.largest);
    }
    EXPECT_TRUE(windowFits(1.5, 1920, 1080)) << "x1.5 for a 1080-line screen";
    EXPECT_FALSE(windowFits(2.0, 1920, 1200));
    // A doubled window is 1600 wide, so one missing column refuses it although the height is
    // ample.
    EXPECT_FALSE(windowFits(2.0, 1599, 1300)) << "too wide";
}
