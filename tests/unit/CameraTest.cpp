// Camera: the depth factor, the two mappings between pitch and screen, and the follow of the ball.
#include <gtest/gtest.h>

#include "render/View.h"

// Pins the camera's arithmetic to worked numbers on an 800 by 600 screen. Pitch coordinates have
// their origin at the screen's middle when the camera is at 0, and the depth factor taken from y
// shrinks x alone. The tests move the camera by setting position.x directly, except the last,
// which takes it from Camera::following.
static Vector point(double x, double y) {
    Vector v;
    v.x = x;
    v.y = y;
    return v;
}

TEST(Camera, AWindowSizedBufferAndItsMiddle) {
    const View view;
    ASSERT_NE(nullptr, view.backBuffer);
    EXPECT_EQ(800, view.backBuffer->w);
    EXPECT_EQ(600, view.backBuffer->h);
    const Camera camera;
    EXPECT_EQ(400, camera.halfWidth);
    EXPECT_EQ(300, camera.halfHeight);
}

TEST(Camera, DepthScale) {
    const Camera camera;
    // The factor rises evenly from 0.5 at y = -300 to 1 at y = 300 and is held outside that: at
    // -250 it is 0.5 + 50 / 1200.
    const double cases[][2] = {{-1000, 0.5}, {-300, 0.5}, {-250, 0.5416666666666667},
                               {0, 0.75},    {300, 1.0},  {900, 1.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c[1], camera.depthScale(c[0])) << c[0];
    }
}

TEST(Camera, WorldToScreen) {
    Camera camera;
    struct Case {
        double cameraX, x, y, sx, sy;
    };
    // The camera's x is subtracted after scaling, not before: 400 + 700 * 0.958333 - 434 = 636.83.
    // Points off the screen are not clamped, as y = 900 gives 1200.
    const Case cases[] = {
        {0, 0, 0, 400, 300},
        {0, 700, 250, 1070.8333333333333, 550},
        {0, -700, -250, 20.833333333333314, 50},
        {0, 700, -250, 779.1666666666667, 50},
        {434, 700, 250, 636.8333333333333, 550},
        {434, 700, -250, 345.16666666666674, 50},
        {434, 0, 0, -34, 300},
        {100, 0, 900, 300, 1200},
    };
    for (const Case& c : cases) {
        camera.position.x = c.cameraX;
        const Vector v = point(c.x, c.y);
        const Vector r = camera.worldToScreen(v);
        EXPECT_NEAR(c.sx, r.x, 1e-9) << c.cameraX << " " << c.x << "," << c.y;
        EXPECT_EQ(c.sy, r.y);
    }
}

TEST(Camera, ScreenToWorldDoesNotUndoTheDepthFactor) {
    Camera camera;
    const Vector centre = point(400, 300);
    const Vector corner = point(0, 0);
    for (const double cameraX : {0.0, 434.0, -120.5}) {
        camera.position.x = cameraX;
        Vector r = camera.screenToWorld(centre);
        EXPECT_EQ(cameraX, r.x);
        EXPECT_EQ(0.0, r.y);
        r = camera.screenToWorld(corner);
        EXPECT_EQ(cameraX - 400, r.x);
        EXPECT_EQ(-300.0, r.y);
    }
    camera.position.x = 0;
    // This is where worldToScreen puts (700, -250). Coming back, x is 779.17 - 400 = 379.17, still
    // shrunk by the factor, and not 700.
    const Vector goalLine = point(779.1666666666667, 50);
    const Vector r = camera.screenToWorld(goalLine);
    EXPECT_NEAR(379.1666666666667, r.x, 1e-9);
    EXPECT_EQ(-250.0, r.y);
}

TEST(Camera, FollowsTheBallButStopsAThirdOfTheScreenInsideEachEnd) {
    // Values just either side of 434 show that the limit cuts in exactly there and that 433.9
    // passes through unrounded. The ball's y of 20 must not move the camera.
    const struct {
        double ballX, cameraX;
    } cases[] = {{600.0, 434.0}, {-700.0, -434.0}, {100.0, 100.0}, {434.0, 434.0},
                 {-434.5, -434.0}, {434.5, 434.0}, {433.9, 433.9}, {0.0, 0.0}};
    for (const auto& c : cases) {
        const Camera camera = Camera::following(point(c.ballX, 20.0));
        EXPECT_EQ(camera.position.x, c.cameraX) << c.ballX;
        EXPECT_EQ(camera.position.y, 0.0) << c.ballX;
    }
}
