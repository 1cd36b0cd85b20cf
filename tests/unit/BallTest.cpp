// Ball tests: friction and stopping, bounces, goals, the slow and fast regimes, pick-up and rebounds.
#include <gtest/gtest.h>

#include <cmath>

#include "SimHarness.h"

// Plays ticks of Game::updateBall on a cleared pitch and checks the ball's velocity, place and
// owner, the score and the clock. A test sets the ball and the players it needs, calls updateBall,
// and compares the result, often down to the last bit. For that, afterFriction multiplies as a
// double and then rounds to a float, and velocityBeforeFriction searches for the speed that
// friction turns into a wanted value. A tick moves the ball by its old velocity first, so the
// expected places use the speed before friction.
static constexpr float afterFriction(float v) {
    return static_cast<float>(static_cast<double>(v) * 0.98);
}

// The velocity that friction turns into exactly `after`.
static bool velocityBeforeFriction(float after, float* before) {
    // Division gives a close guess, but rounding can leave it a float or so off, so the loop steps
    // through its neighbours.
    float v = static_cast<float>(after / 0.98);
    // The limit matters because some values cannot be reached: just below 2 the sought speed lies
    // above 2, where floats are twice as far apart, so the products skip some targets and the
    // search would swing back and forth.
    for (int step = 0; step < 100; ++step) {
        if (afterFriction(v) == after) {
            *before = v;
            return true;
        }
        // Moves one float up or down. The bounds 100 and 0 make this fit for positive targets well
        // below 100 only.
        v = std::nextafter(v, afterFriction(v) < after ? 100.0f : 0.0f);
    }
    return false;
}

// Gives every test a fresh game, so scores, owner and clock do not carry over from one test to the
// next. They do carry over between the cases of one table, which is why some loops reset them.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = freshGame();
        world = &game->world;
        clearPitch(game);
    }

    // Sets place and velocity only; the owner, score and countdown keep their values.
    void setBall(double x, double y, float vx, float vy) {
        world->ballPos.x = x;
        world->ballPos.y = y;
        world->ballVelX = vx;
        world->ballVelY = vy;
    }

    void putPlayer(int i, double x, double y, int action) {
        game->players[i].pos.x = x;
        game->players[i].pos.y = y;
        game->players[i].action = action;
    }

    Game* game = nullptr;
    // Points into game, so it is valid only as long as game is.
    World* world = nullptr;
};

TEST_F(BallTest, MovesByItsOldVelocityThenSlowsAndStopsBelowOne) {
    // The axes stop independently: with 0.5, 3.0 only x comes to rest. The limit applies after
    // friction: 1.02 becomes 0.9996 and stops, while 1.03 becomes 1.0094 and rolls on.
    const struct {
        float vx, vy;
        float expectedVx, expectedVy;
    } cases[] = {
        {0.5f, 0.0f, 0.0f, 0.0f},
        {1.02f, 0.0f, 0.0f, 0.0f},
        {1.03f, 0.0f, afterFriction(1.03f), 0.0f},
        {-1.02f, 0.0f, 0.0f, 0.0f},
        {-1.03f, 0.0f, afterFriction(-1.03f), 0.0f},
        {0.5f, 3.0f, 0.0f, afterFriction(3.0f)},
        {-3.0f, -1.02f, afterFriction(-3.0f), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << c.vx << ", " << c.vy);
        setBall(10.0, 20.0, c.vx, c.vy);
        game->updateBall();
        EXPECT_EQ(world->ballPos.x, 10.0 + c.vx);
        EXPECT_EQ(world->ballPos.y, 20.0 + c.vy);
        EXPECT_EQ(world->ballVelX, c.expectedVx);
        EXPECT_EQ(world->ballVelY, c.expectedVy);
    }
}
static_assert(afterFriction(1.03f) > 1.0f, "1.03 keeps rolling after friction");

TEST_F(BallTest, ASpeedOfExactlyOneAfterFrictionKeepsRolling) {
    float v = 0.0f;
    // Together with the cases above this pins the limit: only a speed strictly below 1 stops the
    // ball. The ASSERT ends the test if no float gives exactly 1.
    ASSERT_TRUE(velocityBeforeFriction(1.0f, &v));
    setBall(0.0, 0.0, v, -v);
    game->updateBall();
    EXPECT_EQ(world->ballVelX, 1.0f);
    EXPECT_EQ(world->ballVelY, -1.0f);
}

TEST_F(BallTest, BouncesOnlyWhenBeyondALineAndMovingOutwards) {
    // The place after the move decides: from -248 at speed -2 the ball ends at -250, on the line,
    // and rolls on; from -248.01 it ends at -250.01 and turns. The end-line cases stay at y 100 or
    // beyond, outside the goal mouth, so none of them can score.
    const struct {
        double x, y;
        float vx, vy;
        bool flipsX, flipsY;
    } cases[] = {
        {0.0, -248.0, 0.0f, -2.0f, false, false},     // ends exactly on the far touchline
        {0.0, -248.01, 0.0f, -2.0f, false, true},
        {0.0, 248.0, 0.0f, 2.0f, false, false},
        {0.0, 248.01, 0.0f, 2.0f, false, true},
        {0.0, -260.0, 0.0f, 2.0f, false, false},      // beyond, but coming back
        {698.0, 100.0, 2.0f, 0.0f, false, false},     // ends exactly on the end line
        {698.01, 100.0, 2.0f, 0.0f, true, false},
        {-698.0, -100.0, -2.0f, 0.0f, false, false},
        {-698.01, -100.0, -2.0f, 0.0f, true, false},
        {705.0, 100.0, -2.0f, 0.0f, false, false},
        {699.0, 249.0, 3.0f, 3.0f, true, true},       // the corner: both at once
        {-699.0, -249.0, -3.0f, -3.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << ", " << c.y);
        setBall(c.x, c.y, c.vx, c.vy);
        game->updateBall();
        EXPECT_EQ(world->ballVelX, c.flipsX ? -afterFriction(c.vx) : afterFriction(c.vx));
        EXPECT_EQ(world->ballVelY, c.flipsY ? -afterFriction(c.vy) : afterFriction(c.vy));
        // The bounce turns the velocity but does not put the ball back on the line, so it stays
        // beyond it until its next moves bring it in.
        EXPECT_EQ(world->ballPos.x, c.x + c.vx);
        EXPECT_EQ(world->redScore + world->blueScore, 0);
    }
}

TEST_F(BallTest, ScoresOnlyStrictlyInsideTheGoalMouth) {
    const struct {
        double side;  // +1 the blue goal, which red attacks; -1 the red goal
        double y;
        bool scores;
    } cases[] = {
        {1.0, 70.0, false}, {1.0, 69.9, true}, {1.0, -69.9, true}, {1.0, -70.0, false},
        {1.0, 0.0, true},   {-1.0, 69.9, true}, {-1.0, -70.0, false}, {-1.0, -69.9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " y " << c.y);
        // The cases share one world, so the score and countdown of the case before must be
        // cleared.
        world->redScore = 0;
        world->blueScore = 0;
        world->kickoffCountdown = 0;
        const float vx = static_cast<float>(2.0 * c.side);
        // From 699 at speed 2 the ball ends at 701, beyond the end line at 700, so y alone decides
        // between goal and bounce.
        setBall(699.0 * c.side, c.y, vx, 0.0f);
        game->updateBall();
        const int goals = c.scores ? 1 : 0;
        EXPECT_EQ(world->redScore, c.side > 0 ? goals : 0);
        EXPECT_EQ(world->blueScore, c.side < 0 ? goals : 0);
        // A goal moves the ball to the middle in x only; y stays as it was.
        EXPECT_EQ(world->ballPos.x, c.scores ? 0.0 : 701.0 * c.side);
        EXPECT_EQ(world->ballPos.y, c.y);
        // The velocity turns round in both outcomes, after a goal just as after a bounce.
        EXPECT_EQ(world->ballVelX, -afterFriction(vx));
        EXPECT_EQ(world->kickoffCountdown, c.scores ? kKickoffTicks : 0);
    }
}

TEST_F(BallTest, ABallAtRestBeyondTheLineInsideTheMouthNeverScores) {
    // A goal needs outward movement, not just a place beyond the line. Several ticks show that a
    // resting ball does not score later either.
    setBall(710.0, 0.0, 0.0f, 0.0f);
    for (int tick = 0; tick < 5; ++tick) {
        game->updateBall();
    }
    EXPECT_EQ(world->redScore, 0);
    EXPECT_EQ(world->ballPos.x, 710.0);
}

// The ball reaches a standing player at exactly speed 8 after friction, or at the float just below.
TEST_F(BallTest, SpeedEightAfterFrictionRebounds_JustBelowIsTaken) {
    float eight = 0.0f;
    ASSERT_TRUE(velocityBeforeFriction(8.0f, &eight));
    // The next float towards zero, the closest possible speed below the limit.
    const float justBelow = std::nextafter(eight, 0.0f);
    // Neighbouring floats can round to the same product, so this makes sure that the two speeds
    // still differ after friction.
    ASSERT_LT(afterFriction(justBelow), 8.0f);
    for (const float v : {eight, justBelow}) {
        SCOPED_TRACE(afterFriction(v));
        const bool taken = v == justBelow;
        setBall(0.0, 0.0, v, 0.0f);
        // The ball moves from 0 to v and ends 10 short of the player, within reach in both cases.
        putPlayer(3, v + 10.0, 0.0, Standing);
        game->updateBall();
        if (taken) {
            EXPECT_EQ(world->ballOwner, 3);
            // A taken ball jumps to its owner's place but keeps its slowed velocity.
            EXPECT_EQ(world->ballPos.x, v + 10.0);
            EXPECT_EQ(world->ballVelX, afterFriction(v));
        } else {
            EXPECT_EQ(world->ballOwner, -1);
            EXPECT_EQ(world->ballPos.x, static_cast<double>(v));
            // The rebound turns the velocity through angles, which costs the last bits, so this is
            // compared with a tolerance.
            EXPECT_NEAR(world->ballVelX, -8.0, 1e-4);
        }
    }
}

// Player 4 stands within reach of the ball, player 7 only within reach of player 4.
TEST_F(BallTest, EveryTakerInTurnTakesTheBallSoTheLastOwnsIt) {
    // Player 4 takes the ball and pulls it to x 10. From there a player at 22 is 12 away and takes
    // it in turn, though he was 22 from where it lay; at 30 he is 20 away and gets nothing.
    const struct {
        double seventhX;
        int owner;
    } cases[] = {{22.0, 7}, {30.0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seventhX);
        setBall(0.0, 0.0, 0.0f, 0.0f);
        putPlayer(4, 10.0, 0.0, Standing);
        putPlayer(7, c.seventhX, 0.0, Running);
        game->joystickPlayer = 2;
        game->keyboardPlayer = 15;
        game->updateBall();
        EXPECT_EQ(world->ballOwner, c.owner);
        EXPECT_EQ(world->ballPos.x, game->players[c.owner].pos.x);
        EXPECT_EQ(world->ballPos.y, game->players[c.owner].pos.y);
        // Players 4 and 7 both belong to the joystick's side, so its steering moves to the final
        // owner, while the keyboard keeps player 15.
        EXPECT_EQ(game->joystickPlayer, c.owner);
        EXPECT_EQ(game->keyboardPlayer, 15);
    }
}

TEST_F(BallTest, OnlyStandingOrRunningPlayersTakeTheBallAndTheirHumanFollows) {
    // Taker 12 moves the keyboard's choice and taker 3 the joystick's. A value of -1 stays -1 even
    // when that side takes the ball.
    const struct {
        int taker;
        int action;
        int keyboardBefore, joystickBefore;
        int owner, keyboardAfter, joystickAfter;
    } cases[] = {
        {12, Standing, 15, 5, 12, 12, 5},  {12, Running, -1, 5, 12, -1, 5},
        {3, Running, 15, 5, 3, 15, 3},     {3, Standing, 15, -1, 3, 15, -1},
        {12, Kicking, 15, 5, -1, 15, 5},   {12, Tackling, 15, 5, -1, 15, 5},
        {3, Fallen, 15, 5, -1, 15, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.taker << " action " << c.action);
        clearPitch(game);
        setBall(0.0, 0.0, 2.0f, 0.0f);
        // The ball ends at (2, 0), about 4.2 from this player, so distance never prevents a take
        // and the action alone decides.
        putPlayer(c.taker, 5.0, 3.0, c.action);
        game->keyboardPlayer = c.keyboardBefore;
        game->joystickPlayer = c.joystickBefore;
        game->updateBall();
        EXPECT_EQ(world->ballOwner, c.owner);
        EXPECT_EQ(game->keyboardPlayer, c.keyboardAfter);
        EXPECT_EQ(game->joystickPlayer, c.joystickAfter);
        EXPECT_EQ(world->ballVelX, afterFriction(2.0f));
        // Keeps a Kicking, Tackling or Fallen action from lasting into the next case.
        game->players[c.taker].action = Standing;
    }
}

// The ball rolls from (-10, 0) to (0, 0) at speed 10 and meets a player at `at`.
TEST_F(BallTest, AFastBallMirrorsOffAPlayerItHasComeCloserTo) {
    // 9.8, which is above the limit of 8, so the ball rebounds and is not taken.
    const double speed = afterFriction(10.0f);
    // The velocity is mirrored along the line from ball to player. In the glancing case that
    // direction is (0.8, 0.6), so x becomes 9.8 - 12.544 = -2.744 and y becomes -9.408.
    const struct {
        const char* name;
        double atX, atY;
        int action;
        double velX, velY;
    } cases[] = {
        {"straight on", 10.0, 0.0, Standing, -speed, 0.0},
        {"straight on, fallen", 10.0, 0.0, Fallen, -speed, 0.0},
        {"glancing", 8.0, 6.0, Running, speed - 2.0 * speed * 0.8 * 0.8, -2.0 * speed * 0.8 * 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearPitch(game);
        setBall(-10.0, 0.0, 10.0f, 0.0f);
        putPlayer(6, c.atX, c.atY, c.action);
        game->updateBall();
        EXPECT_NEAR(world->ballVelX, c.velX, 1e-4);
        EXPECT_NEAR(world->ballVelY, c.velY, 1e-4);
        // A rebound changes only the direction: friction alone has slowed the ball.
        EXPECT_NEAR(std::hypot(world->ballVelX, world->ballVelY), speed, 1e-4);
        EXPECT_EQ(world->ballPos.x, 0.0);
        EXPECT_EQ(world->ballOwner, -1);
    }
}

// The ball rolls at speed 10 from `from` to `to`; the player stands at the origin.
TEST_F(BallTest, AFastBallLeavesAPlayerAloneUnlessItComesCloserWithinReach) {
    // Distances before and after the move: 2 to 8 grows, 13 to 13 stays equal, and 25 to 15
    // shrinks but ends on the limit, which is not within reach. The last case shows that the
    // distance is rounded to a float before it is compared.
    const struct {
        const char* name;
        double fromX, fromY, toX, toY;
    } cases[] = {
        {"moving away", -2.0, 0.0, 8.0, 0.0},
        {"passing at an equal distance", -5.0, 12.0, 5.0, 12.0},
        {"exactly 15 away", -25.0, 0.0, -15.0, 0.0},
        {"within 15, but 15 once rounded to a float", -25.0 + 2e-7, 0.0, -15.0 + 2e-7, 0.0},
    };
    static_assert(static_cast<float>(15.0 - 2e-7) == 15.0f, "the last case rounds to 15");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearPitch(game);
        putPlayer(6, 0.0, 0.0, Standing);
        // Comes to 10 in all cases; after friction that is still too fast for the standing player
        // to take the ball.
        const float vx = static_cast<float>(c.toX - c.fromX);
        setBall(c.fromX, c.fromY, vx, 0.0f);
        game->updateBall();
        EXPECT_EQ(world->ballVelX, afterFriction(vx));
        EXPECT_EQ(world->ballVelY, 0.0f);
    }
}

// Only the angle of the turn back is rounded to a float, and that changes the last bits. Worked by hand:
// the player bears -53.1301121 from the ball, -53.1301117 as a float; 9.8 turned by the one, mirrored,
// and turned back by the other ends at (-2.74400316, -9.40799928), which a float holds as below. The
// unrounded angle would end at x = -2.74400323, the float above.
TEST_F(BallTest, TheMirrorTurnsBackByTheBearingRoundedToAFloat) {
    setBall(-10.0, 0.0, 10.0f, 0.0f);
    putPlayer(6, 8.0, 6.0, Standing);
    game->updateBall();
    // Hexadecimal literals name one exact float, so a change in how the angle is rounded shows up
    // here, where a tolerance would hide it.
    EXPECT_EQ(world->ballVelX, -0x1.5f3b7ep+1f);
    EXPECT_EQ(world->ballVelY, -0x1.2d0e54p+3f);
}

// The first player turns the ball towards -y, into the second, who turns it back towards -x.
TEST_F(BallTest, SeveralPlayersDeflectTheBallInOneTick) {
    // The ball ends at the origin, about 9.9 from both players. The first mirrors (9.8, 0) to (0,
    // -9.8), and the second mirrors that to (-9.8, 0). Working on the original velocity, the
    // second alone would give (0, 9.8).
    setBall(-10.0, 0.0, 10.0f, 0.0f);
    putPlayer(2, 7.0, 7.0, Standing);
    putPlayer(5, 7.0, -7.0, Standing);
    game->updateBall();
    EXPECT_NEAR(world->ballVelX, -afterFriction(10.0f), 1e-4);
    EXPECT_NEAR(world->ballVelY, 0.0, 1e-4);
}

TEST_F(BallTest, EveryTickTakesOneOffTheClockAndStartsWithoutAnOwner) {
    // A leftover owner from the tick before; with nobody near the ball, the tick must end at -1.
    world->ballOwner = 5;
    setBall(0.0, 0.0, 0.0f, 0.0f);
    game->updateBall();
    EXPECT_EQ(world->matchClock, kMatchTicks - 1);
    EXPECT_EQ(world->ballOwner, -1);
    // The clock has no floor in updateBall: it goes on below zero.
    world->matchClock = 0;
    game->updateBall();
    EXPECT_EQ(world->matchClock, -1);
}
