// Keeper tests: the re-aim point, the dead zone and steps, and the clearance of each keeper.
#include <gtest/gtest.h>

#include <cmath>

#include "SimHarness.h"

// Drives single updates of one keeper on a cleared pitch and checks his target, his step and the
// ball he clears. Each test places the ball, the keeper and his target by hand, then reseeds the
// world's random numbers just before the update, because the draws decide whether he re-aims and
// at what angle he clears. Reseeding any earlier would let other draws shift the sequence.
// Expected values for red and blue mirror each other in x.
class KeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = freshGame();
        world = &game->world;
        clearPitch(game);
    }

    void setBall(double x, double y) {
        world->ballPos.x = x;
        world->ballPos.y = y;
        // A ball at rest means that any velocity seen after the update came from the keeper.
        world->ballVelX = 0.0f;
        world->ballVelY = 0.0f;
    }

    static void setPoint(Vector& v, double x, double y) {
        v.x = x;
        v.y = y;
    }

    // One update in which the keeper re-aims (or, with `reaims` false, does not).
    void updateWithReaim(Keeper* keeper, bool reaims) {
        world->random.reseed(seedWithFirstDraw(4, 1, reaims));
        keeper->update();
    }

    Game* game = nullptr;
    World* world = nullptr;
};

// The target lies 70 from the goal's centre along the line to the ball. For the last case the ball
// is (-30, 40) from blue's centre (700, 0), a distance of 50; scaled by 70/50 that gives (-42,
// 56), so the target is (658, 56).
TEST_F(KeeperTest, ReaimsSeventyFromHisGoalTowardsTheBall) {
    const struct {
        bool red;
        double ballX, ballY;
        double targetX, targetY;
    } cases[] = {
        {true, 0.0, 0.0, -630.0, 0.0},
        {false, 0.0, 0.0, 630.0, 0.0},
        {true, -700.0, 0.0, -700.0, -70.0},   // ball on the goal's centre: straight towards -y
        {true, -700.0, 250.0, -700.0, 70.0},
        {false, 700.0 - 30.0, 40.0, 700.0 - 42.0, 56.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.red ? "red" : "blue") << " ball " << c.ballX << ", " << c.ballY);
        Keeper* const keeper = c.red ? &game->redKeeper : &game->blueKeeper;
        setBall(c.ballX, c.ballY);
        setPoint(keeper->pos, keeper->homeSpot.x, keeper->homeSpot.y);
        updateWithReaim(keeper, true);
        EXPECT_NEAR(keeper->target.x, c.targetX, 1e-4);
        EXPECT_NEAR(keeper->target.y, c.targetY, 1e-4);
    }
}

TEST_F(KeeperTest, KeepsHisTargetOnTheOtherThreeTicksInFour) {
    setBall(0.0, 0.0);
    setPoint(game->redKeeper.target, -650.0, 20.0);
    // With the ball at the centre spot a re-aim would give (-630, 0), so the odd target set above
    // shows that it was left alone.
    updateWithReaim(&game->redKeeper, false);
    EXPECT_EQ(game->redKeeper.target.x, -650.0);
    EXPECT_EQ(game->redKeeper.target.y, 20.0);
}

// Each axis is judged by itself: an offset of 4.5 is still inside the dead zone and 4.6 is
// outside. With (4.5, 4.6) only y moves, and by the full 3, while (10, -10) moves both axes by
// 2.1.
TEST_F(KeeperTest, StepsThreeOutsideTheDeadZoneAndTwoPointOneOnEachAxisDiagonally) {
    const double diagonal = 2.1f;  // three times 0.7, as a float
    const struct {
        double dx, dy;
        double stepX, stepY;
    } cases[] = {
        {4.5, 0.0, 0.0, 0.0},      {4.6, 0.0, 3.0, 0.0},       {-4.5, 0.0, 0.0, 0.0},
        {-4.6, 0.0, -3.0, 0.0},    {0.0, 4.6, 0.0, 3.0},       {0.0, -4.6, 0.0, -3.0},
        {4.5, 4.6, 0.0, 3.0},      {10.0, -10.0, diagonal, -diagonal},
        {-4.6, 4.6, -diagonal, diagonal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target offset " << c.dx << ", " << c.dy);
        Keeper* const keeper = &game->blueKeeper;
        setBall(0.0, 0.0);
        setPoint(keeper->pos, 600.0, 10.0);
        setPoint(keeper->target, 600.0 + c.dx, 10.0 + c.dy);
        updateWithReaim(keeper, false);
        // The comparison is exact, which is why the diagonal step is written as a float: 2.1 as a
        // double is a slightly different number.
        EXPECT_EQ(keeper->pos.x, 600.0 + c.stepX);
        EXPECT_EQ(keeper->pos.y, 10.0 + c.stepY);
    }
}

// A seed whose first draw leaves the keeper's aim alone and whose second, the clearance's, % 60 is `draw`.
static unsigned seedWithClearanceDraw(int draw) {
    // Tries seeds upwards from 1. The second draw is taken only if the first passed, in the order
    // the update draws them. The search has no upper limit, so draw must be from 0 to 59; 60 would
    // never be found.
    for (unsigned seed = 1;; ++seed) {
        Random draws(seed);
        if (draws.next() % 4 != 1 && draws.next() % 60 == draw) {
            return seed;
        }
    }
}

// The keeper stands on his target; the ball lies `gap` up-field of him after his step. A clearance's
// angle is 60 plus its draw; the velocities are 17 at that angle from straight back, worked by hand.
TEST_F(KeeperTest, ClearsABallWithinFifteenUpFieldAtSpeedSeventeen) {
    // Draw 0 gives angle 60, 30 degrees off straight up-field: 17 cos 30 = 14.722 in x and -17 sin
    // 30 = -8.5 in y. Draw 30 gives 90, straight up-field. Draw 59 gives 119, 29 degrees to the
    // other side. The gap limit is strict: 14.9 clears and 15.0 does not.
    const struct {
        bool red;
        double gap;
        int draw;
        bool clears;
        double velX, velY;  // for red; blue's x is the other way
    } cases[] = {
        {true, 14.9, 0, true, 14.7224319, -8.5},      {true, 15.0, 0, false, 0.0, 0.0},
        {false, 14.9, 30, true, 17.0, 0.0},          {false, 15.0, 30, false, 0.0, 0.0},
        {true, 10.0, 59, true, 14.868535, 8.2417635}, {false, 10.0, 59, true, 14.868535, 8.2417635},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.red ? "red" : "blue") << " gap " << c.gap << " draw " << c.draw);
        Keeper* const keeper = c.red ? &game->redKeeper : &game->blueKeeper;
        const double upField = c.red ? 1.0 : -1.0;
        setPoint(keeper->pos, keeper->homeSpot.x, 0.0);
        setPoint(keeper->target, keeper->homeSpot.x, 0.0);
        const double ballX = keeper->homeSpot.x + upField * c.gap;
        setBall(ballX, 0.0);
        // Neither zero nor a clearance speed, so a ball left alone can be told from one stopped or
        // kicked.
        world->ballVelX = 1.5f;

        world->random.reseed(seedWithClearanceDraw(c.draw));
        keeper->update();
        if (!c.clears) {
            EXPECT_EQ(world->ballVelX, 1.5f);
            EXPECT_EQ(world->ballPos.x, ballX);
            continue;
        }
        EXPECT_NEAR(world->ballVelX, upField * c.velX, 1e-5);
        EXPECT_NEAR(world->ballVelY, c.velY, 1e-5);
        // The clearance also moves the ball by one full step of its new velocity within the same
        // update.
        EXPECT_NEAR(world->ballPos.x, ballX + upField * c.velX, 1e-5);
        EXPECT_NEAR(world->ballPos.y, c.velY, 1e-5);
    }
}

TEST_F(KeeperTest, ClearancesLeaveBetweenThirtyDegreesOneWayAndTwentyNineTheOther) {
    for (const bool red : {true, false}) {
        Keeper* const keeper = red ? &game->redKeeper : &game->blueKeeper;
        const double upField = red ? 1.0 : -1.0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << (red ? "red" : "blue") << " seed " << seed);
            setPoint(keeper->pos, keeper->homeSpot.x, 0.0);
            setPoint(keeper->target, keeper->homeSpot.x, 0.0);
            setBall(keeper->homeSpot.x + upField * 10.0, 0.0);
            world->random.reseed(seed);
            keeper->update();
            // The limits sit just outside the extreme draws: 17 cos 30 is 14.722, and y runs from
            // -8.5 to 8.242. Seeds are not filtered here, so the keeper may also re-aim and step
            // before he clears.
            ASSERT_GE(world->ballVelX * upField, 14.7);
            ASSERT_GE(world->ballVelY, -8.51);
            ASSERT_LE(world->ballVelY, 8.25);
        }
    }
}
