// The pictures and sounds in data/: they load, hang where the drawing hangs them, and the pitch lines lie in the projection.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "match/Game.h"
#include "camera/Camera.h"
#include "render/PictureLayout.h"
#include "render/MenuEntries.h"

namespace {

// Checks the real files in data/ against the numbers the drawing code uses: feet point, cursor
// rows, and the projection from pitch coordinates to pixels. Picture loads one bitmap and answers
// questions about its pixels, and the tests compare those answers with constants from the layout
// headers or with pixel counts. The paths are relative, so the tests have to run from the folder
// that holds data/. Changing a layout constant or redrawing a picture without the other makes a
// test here fail.
constexpr int kFigureHeight = 75;
// The pitch picture has to be at least this many pixels wide.
constexpr int kLargestCameraColumn = 834;

// Edges are inclusive. The box starts inside out, so the first pixel found sets all four edges,
// and a picture without an opaque pixel keeps left greater than right.
struct Box {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
};

// Owns one bitmap from load to destruction. A failed load leaves the pointer null, and the methods
// other than loaded() use it unchecked, so a test that could meet a missing file asks loaded()
// first.
class Picture {
public:
    explicit Picture(const std::string& name) {
        PALETTE palette;
        bitmap = load_bitmap(("data/" + name).c_str(), palette);
    }
    ~Picture() {
        if (bitmap != nullptr) {
            destroy_bitmap(bitmap);
        }
    }
    // A copy would hold the same pointer, and the bitmap would be destroyed twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return bitmap != nullptr; }
    int width() const { return bitmap->w; }
    int height() const { return bitmap->h; }
    // Allegro marks see-through pixels with a mask colour that depends on the bitmap's depth, so
    // it is asked for rather than written as a constant.
    bool clear(int x, int y) const { return getpixel(bitmap, x, y) == bitmap_mask_color(bitmap); }
    // The 16-bit getters unpack the pixel, so the pictures must have been loaded at 16 bits a
    // pixel. The results are scaled to 0 to 255, which is the range the thresholds below are
    // written in.
    int red(int x, int y) const { return getr16(getpixel(bitmap, x, y)); }
    int green(int x, int y) const { return getg16(getpixel(bitmap, x, y)); }
    int blue(int x, int y) const { return getb16(getpixel(bitmap, x, y)); }
    bool white(int x, int y) const { return red(x, y) >= 215 && green(x, y) >= 215 && blue(x, y) >= 215; }

    // Scans every pixel and widens the box around those that are not see-through.
    Box opaqueBox() const {
        Box box;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (!clear(x, y)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box;
    }

    // Pixels whose colour leans strongly to red, or to blue.
    int countReddish() const { return count([this](int x, int y) { return red(x, y) > green(x, y) + 80 && red(x, y) > blue(x, y) + 80; }); }
    // Green needs a smaller lead than red, so a lighter blue still counts: red 20, green 90, blue
    // 140 passes, as 140 is above both 100 and 130.
    int countBluish() const { return count([this](int x, int y) { return blue(x, y) > red(x, y) + 80 && blue(x, y) > green(x, y) + 40; }); }

private:
    BITMAP* bitmap = nullptr;

    // See-through pixels are left out before the test is asked, so the background adds nothing to
    // a count.
    template <typename Test>
    int count(Test test) const {
        int n = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                n += (!clear(x, y) && test(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

// Gives r0.bmp to r7.bmp, then b0.bmp to b7.bmp, 16 names in all.
std::vector<std::string> playerFrameNames() {
    std::vector<std::string> names;
    for (const char side : {'r', 'b'}) {
        for (int frame = 0; frame < 8; ++frame) {
            names.push_back(std::string(1, side) + std::to_string(frame) + ".bmp");
        }
    }
    return names;
}

TEST(AssetFiles, EveryPictureLoads) {
    std::vector<std::string> names = playerFrameNames();
    for (const char* name : {"fieldshort.bmp", "RedFlag.bmp", "BlueFlag.bmp", "ball.bmp", "shadow0.bmp", "shadow1.bmp",
                             "shadow2.bmp", "shadow3.bmp", "menu.bmp", "redwin.bmp", "bluewin.bmp"}) {
        names.push_back(name);
    }
    // 16 player frames and the 11 names above; the count guards against a name dropped from either
    // list.
    ASSERT_EQ(names.size(), 27u);
    for (const std::string& name : names) {
        const Picture picture(name);
        EXPECT_TRUE(picture.loaded()) << name;
    }
}

TEST(AssetFiles, SoundsAreSixteenBitMonoAndRecordedAnOctaveLow) {
    struct Expected {
        const char* name;
        double shortestHeard;
        double longestHeard;
    };
    // Heard at twice the recorded rate.
    const Expected sounds[] = {{"sound0.wav", 2.0, 5.0}, {"sound1.wav", 0.05, 0.3}, {"sound2.wav", 0.1, 0.6},
                               {"sound3.wav", 0.2, 0.6}};
    for (const Expected& expected : sounds) {
        SAMPLE* sample = load_sample((std::string("data/") + expected.name).c_str());
        ASSERT_NE(sample, nullptr) << expected.name;
        EXPECT_EQ(sample->bits, 16) << expected.name;
        EXPECT_EQ(sample->stereo, 0) << expected.name;
        // Samples divided by rate gives the recorded seconds, and playing at double speed halves
        // them: 44100 samples at 22050 Hz last 2 seconds as recorded and 1 second as heard.
        const double heard = static_cast<double>(sample->len) / sample->freq / 2.0;
        EXPECT_GE(heard, expected.shortestHeard) << expected.name;
        EXPECT_LE(heard, expected.longestHeard) << expected.name;
        // Allegro holds 16-bit samples unsigned, silence at 0x8000.
        const auto* data = static_cast<const unsigned short*>(sample->data);
        // The peak is the largest distance from silence in either direction. It must pass 0x4000,
        // half of the full swing of 0x8000, so a silent or very faint recording fails.
        int loudest = 0;
        for (unsigned long i = 0; i < sample->len; ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(data[i]) - 0x8000));
        }
        EXPECT_GT(loudest, 0x4000) << expected.name;
        destroy_sample(sample);
    }
}

TEST(AssetFiles, PlayerFramesStandOnTheirFeetPoint) {
    for (const std::string& name : playerFrameNames()) {
        const Picture frame(name);
        ASSERT_TRUE(frame.loaded()) << name;
        EXPECT_EQ(frame.height(), kFigureHeight) << name;
        EXPECT_TRUE(frame.clear(0, 0) && frame.clear(frame.width() - 1, 0)) << name << ": corners are see-through";
        const Box box = frame.opaqueBox();
        // The box's bottom edge is inclusive, so equality means that the feet row has figure
        // pixels and nothing is drawn below it.
        EXPECT_EQ(box.bottom, kFeetY) << name << ": the lowest figure pixel lies on the feet row";
        // Finds the outermost opaque pixels of the feet row alone; their midpoint may lie up to 8
        // pixels from the feet column, which leaves room for a stride.
        int left = frame.width();
        int right = -1;
        for (int x = 0; x < frame.width(); ++x) {
            if (!frame.clear(x, kFeetY)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_NEAR((left + right) / 2.0, kFeetX, 8.0) << name << ": what touches the ground is centred on the feet column";
        // At least one empty column on each side and one empty row on top show that the figure is
        // not cut off by the picture's edge.
        EXPECT_GT(box.left, 0) << name;
        EXPECT_LT(box.right, frame.width() - 1) << name;
        EXPECT_GT(box.top, 0) << name;
    }
}

TEST(AssetFiles, UprightFramesFaceLeft) {
    // In the standing and running frames the face is on the left half of the head, the hair on the right.
    constexpr int kHeadRows = 10;
    // The upper bound on blue keeps white pixels out, since they would pass the three lower
    // bounds.
    const auto isSkin = [](const Picture& p, int x, int y) {
        return !p.clear(x, y) && p.red(x, y) > 200 && p.green(x, y) > 150 && p.blue(x, y) > 100 && p.blue(x, y) < 180;
    };
    for (const char side : {'r', 'b'}) {
        for (const int frame : {0, 4, 5, 6, 7}) {
            const std::string name = std::string(1, side) + std::to_string(frame) + ".bmp";
            const Picture picture(name);
            // The head is taken as the first ten rows from the topmost opaque pixel. One pass
            // finds how wide it is and a second counts skin on each side of its middle.
            const int top = picture.opaqueBox().top;
            int headLeft = picture.width();
            int headRight = -1;
            for (int y = top; y < top + kHeadRows; ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (!picture.clear(x, y)) {
                        headLeft = std::min(headLeft, x);
                        headRight = std::max(headRight, x);
                    }
                }
            }
            // With head columns 10 to 20 the middle is 15.0, and column 15 itself counts as right.
            const double middle = (headLeft + headRight) / 2.0;
            int skinLeft = 0;
            int skinRight = 0;
            for (int y = top; y < top + kHeadRows; ++y) {
                for (int x = headLeft; x <= headRight; ++x) {
                    if (isSkin(picture, x, y)) {
                        (x < middle ? skinLeft : skinRight) += 1;
                    }
                }
            }
            // The left half needs at least five more skin pixels than the right, so a near tie
            // does not pass as facing left.
            EXPECT_GT(skinLeft, skinRight + 4) << name << ": " << skinLeft << " skin pixels left, " << skinRight << " right";
        }
    }
}

// Each side must show its own colour and not one pixel of the other's, so a frame saved under the
// wrong side's name fails both checks.
TEST(AssetFiles, SidesWearTheirColours) {
    for (int frame = 0; frame < 8; ++frame) {
        const Picture red("r" + std::to_string(frame) + ".bmp");
        const Picture blue("b" + std::to_string(frame) + ".bmp");
        EXPECT_GT(red.countReddish(), 40) << "r" << frame;
        EXPECT_EQ(red.countBluish(), 0) << "r" << frame;
        EXPECT_GT(blue.countBluish(), 40) << "b" << frame;
        EXPECT_EQ(blue.countReddish(), 0) << "b" << frame;
    }
}

TEST(AssetFiles, BallAndShadowsAreCentredOnTheirHangingPoints) {
    const Picture ball("ball.bmp");
    const Box b = ball.opaqueBox();
    // First and last column add up to twice the centre, which avoids halves: columns 3 and 17 give
    // 20, a centre of 10. The shadows are checked the same way around 33 and 17.
    EXPECT_EQ(b.left + b.right, 2 * 10);
    EXPECT_EQ(b.top + b.bottom, 2 * 10);
    int previousWidth = 0;
    for (int size = 0; size < 4; ++size) {
        const Picture shadow("shadow" + std::to_string(size) + ".bmp");
        const Box s = shadow.opaqueBox();
        EXPECT_EQ(s.left + s.right, 2 * 33) << size;
        EXPECT_EQ(s.top + s.bottom, 2 * 17) << size;
        // Shadow numbers must run from small to large, so reordering the files breaks this even if
        // each is centred.
        EXPECT_GT(s.right - s.left, previousWidth) << "shadow " << size << " is larger than the one before";
        previousWidth = s.right - s.left;
    }
}

TEST(AssetFiles, FlagsFloatAboveTheHeadOfTheSteeredPlayer) {
    // A figure at the near touchline stands about 60 pixels tall; the flag's feet point is 90 below its top.
    for (const char* name : {"RedFlag.bmp", "BlueFlag.bmp"}) {
        const Picture flag(name);
        const Box box = flag.opaqueBox();
        // The flag's lowest pixel must be above row 30, the height at which the head of a 60 pixel
        // figure begins.
        EXPECT_LT(box.bottom, 90 - 60) << name;
        // Together with the next check, this makes the flag reach across column 18 instead of
        // hanging to one side of it.
        EXPECT_LE(box.left, 18) << name;
        EXPECT_GE(box.right, 18) << name;
    }
    EXPECT_GT(Picture("RedFlag.bmp").countReddish(), 40);
    EXPECT_GT(Picture("BlueFlag.bmp").countBluish(), 40);
}

// Turns pitch coordinates into pixels of the picture, so the tests can name points in the units of
// the match. Each test gets a freshly loaded picture and a new camera.
class PitchPicture : public ::testing::Test {
protected:
    Picture pitch{"fieldshort.bmp"};
    Camera camera;

    // The distance from the halfway line shrinks or grows with the depth scale at that y, so x 0
    // falls in column 0 on every row.
    int column(double x, double y) const { return static_cast<int>(camera.depthScale(y) * x); }
    static int row(double y) { return static_cast<int>(y + kPitchRowShift); }
    bool whiteAt(double x, double y) const { return pitch.white(column(x, y), row(y)); }
};

TEST_F(PitchPicture, CoversTheWindowAtEveryCameraPosition) {
    ASSERT_TRUE(pitch.loaded());
    EXPECT_EQ(pitch.height(), 600);
    EXPECT_GE(pitch.width(), kLargestCameraColumn);
    EXPECT_EQ(pitch.opaqueBox().left, 0);
    // The box only shows that some pixel touches the left edge; counting see-through pixels also
    // finds holes inside the picture.
    int seeThrough = 0;
    for (int y = 0; y < pitch.height(); ++y) {
        for (int x = 0; x < pitch.width(); ++x) {
            seeThrough += pitch.clear(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(seeThrough, 0);
}

TEST_F(PitchPicture, LinesLieWhereTheProjectionPutsThem) {
    // The same x is tried at several depths, because a line drawn at the wrong slant could still
    // meet the projection at one of them.
    for (const double y : {-250.0, -200.0, -120.0, -40.0, 0.0, 90.0, 170.0, 250.0}) {
        EXPECT_TRUE(whiteAt(700, y)) << "goal line at y " << y;
        EXPECT_TRUE(whiteAt(0, y)) << "halfway line at y " << y;
    }
    for (const double x : {20.0, 150.0, 333.0, 480.0, 640.0, 699.0}) {
        EXPECT_TRUE(whiteAt(x, -250)) << "far touchline at x " << x;
        EXPECT_TRUE(whiteAt(x, 250)) << "near touchline at x " << x;
    }
    EXPECT_TRUE(whiteAt(560, 0)) << "penalty spot";
    EXPECT_TRUE(whiteAt(500, -100) && whiteAt(500, 150)) << "front of the penalty area";
    EXPECT_TRUE(whiteAt(600, -200) && whiteAt(600, 200)) << "sides of the penalty area";
    EXPECT_TRUE(whiteAt(630, 50)) << "front of the goal area";
    EXPECT_TRUE(whiteAt(100, 0)) << "centre circle";
}

TEST_F(PitchPicture, PostsAndCrossbarStandOnTheGoalLine) {
    for (const double y : {-70.0, 70.0}) {
        const int base = row(y);
        // A post is 70 units tall, scaled by the depth at its foot, so the two posts are measured
        // separately. Every sixth row up from the goal line is tried.
        const int height = static_cast<int>(70 * camera.depthScale(y));
        for (int up = 0; up < height; up += 6) {
            EXPECT_TRUE(pitch.white(column(700, y), base - up)) << "post at y " << y << ", " << up << " up";
        }
    }
    // The middle of the crossbar, above the middle of the goal line.
    bool crossbar = false;
    // A white pixel in any of the 15 rows from 50 to 64 above the goal line is enough, so the
    // bar's exact row is not fixed here.
    for (int up = 50; up < 65; ++up) {
        crossbar = crossbar || pitch.white(column(700, 0), row(0) - up);
    }
    EXPECT_TRUE(crossbar);
}

TEST_F(PitchPicture, GrassBetweenTheLinesIsGreen) {
    // Points away from the markings, on which green must lead both red and blue by more than 40.
    for (const auto& point : std::vector<std::pair<double, double>>{{350, 100}, {600, -150}, {250, -230}, {450, 230}, {40, 60}}) {
        const int x = column(point.first, point.second);
        const int y = row(point.second);
        EXPECT_FALSE(pitch.white(x, y)) << point.first << ", " << point.second;
        EXPECT_GT(pitch.green(x, y), pitch.red(x, y) + 40) << point.first << ", " << point.second;
        EXPECT_GT(pitch.green(x, y), pitch.blue(x, y) + 40) << point.first << ", " << point.second;
    }
}

TEST(AssetFiles, MenuItemsLineUpWithTheCursorRows) {
    const Picture menu("menu.bmp");
    ASSERT_TRUE(menu.loaded());
    // The menu is taken as centred on column 400, so this is the window column of its left edge.
    const int left = 400 - menu.width() / 2;
    EXPECT_LE(left + menu.width(), kCursorX) << "the cursor stands beside the menu, not on its labels";
    EXPECT_GT(menu.height(), kMenuRowStep * kMenuEntries + kMenuRowOffset + 60);
    // Each entry's label is bright text beside the cursor figure's body, and the rows between an
    // entry's hint and the next label are empty.
    constexpr int kInsideFrame = 12;
    // Counts bright pixels in rows from up to but not including to, leaving out the frame at both
    // sides. Bright means the three channels add up to more than 450 of 765.
    const auto brightInRows = [&menu](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y) {
            for (int x = kInsideFrame; x < menu.width() - kInsideFrame; ++x) {
                n += (!menu.clear(x, y) && menu.red(x, y) + menu.green(x, y) + menu.blue(x, y) > 450) ? 1 : 0;
            }
        }
        return n;
    };
    for (int entry = 1; entry <= kMenuEntries; ++entry) {
        // The row comes from the same constants as the cursor, so moving the cursor rows without
        // redrawing the menu fails here.
        const int cursorRow = kMenuRowStep * entry + kMenuRowOffset;
        EXPECT_GT(brightInRows(cursorRow + 38, cursorRow + 52), 60) << "label of entry " << entry;
        EXPECT_EQ(brightInRows(cursorRow + 65, cursorRow + 71), 0) << "gap after entry " << entry;
    }
    // Starts where the label of one more entry would be. A picture with more labels than
    // kMenuEntries fails here, and one with fewer fails in the loop above.
    EXPECT_EQ(brightInRows(kMenuRowStep * (kMenuEntries + 1) + kMenuRowOffset + 36, menu.height() - kInsideFrame), 0)
        << "nothing below the last entry";
}

TEST(AssetFiles, ResultScreensFitTheWindowInTheWinnersColours) {
    const Picture red("redwin.bmp");
    const Picture blue("bluewin.bmp");
    for (const Picture* result : {&red, &blue}) {
        ASSERT_TRUE(result->loaded());
        EXPECT_LE(result->width(), 800);
        EXPECT_LE(result->height(), 600);
    }
    // The max keeps the bound at 10 or more when the other colour is absent; without it a single
    // reddish pixel would beat zero.
    EXPECT_GT(red.countReddish(), 10 * std::max(1, red.countBluish()));
    EXPECT_GT(blue.countBluish(), 10 * std::max(1, blue.countReddish()));
}

}  // namespace
