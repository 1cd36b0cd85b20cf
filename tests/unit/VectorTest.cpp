// Vector: the bearing convention and the exact constants it is built on.
#include <gtest/gtest.h>

#include <cmath>

#include "match/Vector.h"

static Vector at(double x, double y, double z = 0.0) {
    Vector v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

TEST(Vector, StartsAtOriginAndCopiesAllThreeComponents) {
    const Vector fresh;
    EXPECT_EQ(0.0, fresh.x);
    EXPECT_EQ(0.0, fresh.y);
    EXPECT_EQ(0.0, fresh.z);
    Vector v;
    const Vector src = at(1.5, -2.5, 7.0);
    v.copy(src);
    EXPECT_EQ(1.5, v.x);
    EXPECT_EQ(-2.5, v.y);
    EXPECT_EQ(7.0, v.z);
}

TEST(Vector, DistanceIgnoresZ) {
    const Vector a = at(3, 4, 100);
    const Vector b = at(0, 0, -5);
    EXPECT_EQ(5.0, a.distance(b));
}

// Worked by hand with 57.29579 degrees to the radian: a half turn is 180.0000329 of them, not 180.
TEST(Vector, BearingValues) {
    struct Case {
        double ax, ay, bx, by, expected;
    };
    const Case cases[] = {
        {0, 1, 0, 0, 0.0},                     // along +y
        {0, -1, 0, 0, 180.0000329456235},      // dx = 0 takes the positive sign
        {1, 0, 0, 0, -90.00001647281177},      // towards +x is negative
        {-1, 0, 0, 0, 90.00001647281177},
        {3, 4, 0, 0, -36.86990439418718},
        {-3, 4, 0, 0, 36.86990439418718},
        {13, 9, 10, 5, -36.86990439418718},    // only the difference counts
        {5, 5, 5, 5, 0.0},                     // a point has no bearing to itself
    };
    for (const Case& c : cases) {
        const Vector a = at(c.ax, c.ay);
        const Vector b = at(c.bx, c.by);
        EXPECT_NEAR(c.expected, a.bearing(b), 1e-12) << c.ax << "," << c.ay;
    }
}

TEST(Vector, RotatingMinusKByABearingPointsFromAToB) {
    const Vector from = at(0, 0);
    const Vector to = at(3, 4);
    Vector k = at(0, -5);
    k.rotate(from.bearing(to));
    EXPECT_NEAR(3.0, k.x, 1e-4);
    EXPECT_NEAR(4.0, k.y, 1e-4);

    Vector samePoint = at(0, -7);
    samePoint.rotate(from.bearing(from));
    EXPECT_EQ(0.0, samePoint.x);
    EXPECT_EQ(-7.0, samePoint.y);
}

// Worked by hand with 0.0174532925 radians to the degree: 90 of them fall 1.79489662e-9 short of a
// right angle, which leaves that much of the old y.
TEST(Vector, RotateUsesTheGamesDegreeConstant) {
    Vector v = at(0, 1, 9);
    v.rotate(90);
    EXPECT_EQ(-1.0, v.x);
    EXPECT_NEAR(1.7948966192313e-9, v.y, 1e-15);
    EXPECT_EQ(9.0, v.z);

    Vector still = at(2.5, -1.25);
    still.rotate(0);
    EXPECT_EQ(2.5, still.x);
    EXPECT_EQ(-1.25, still.y);
}

TEST(Vector, RotateReadsTheOldXForTheNewY) {
    Vector v = at(1, 0);
    v.rotate(90);
    // (1, 0) turned by +90 goes to (0, 1): positive angles turn +y towards -x.
    EXPECT_NEAR(0.0, v.x, 1e-6);
    EXPECT_NEAR(1.0, v.y, 1e-6);
}

TEST(Vector, TranslateAddsAndKeepsZ) {
    Vector v = at(1, 2, 3);
    v.translate(0.5, -3);
    EXPECT_EQ(1.5, v.x);
    EXPECT_EQ(-1.0, v.y);
    EXPECT_EQ(3.0, v.z);
}
