// Tests of the outfield tactics: chasing, dribbling, re-targets, pass, poke, shot, receiver choice and turn order.
#include <cmath>
#include <vector>

#include "OutfieldFixture.h"

namespace {

// Places a few players and the ball by hand, calls one decision or a whole round with
// updatePlayers, and compares the target, the ball, the kick sounds or the count of random numbers
// drawn. Where cases run in a loop, each starts with reset() so that nothing carries over. The
// seed helpers leave rand() at the start of the chosen sequence, so nothing may draw between them
// and the call under test. Bearings are degrees clockwise from -y, and indexes 0 to 9 are blue, 10
// to 19 red.
constexpr int kBlue = 5;
constexpr int kBlueMate = 6;
constexpr int kRed = 15;
constexpr double kDegree = 0.0174532925199432957;

// A seed whose second number, the 1-in-30 re-target roll, does not re-target.
unsigned seedWithoutRetarget() {
    // r[0] is drawn by chooseTarget even when it chases; of the thirty remainders only 2 sets a
    // new target.
    return seedWhere(2, [](const std::vector<int>& r) { return r[1] % 30 != 2; });
}

double speed(const World* world) {
    return std::hypot(world->ballVelX, world->ballVelY);
}

using TacticsTest = OutfieldTest;

TEST_F(TacticsTest, ChasesALooseOrOpposingBallNearTheHomeSpot) {
    struct Case {
        const char* name;
        int index;
        double ballX;
        int owner;
        bool chases;
    };
    // The ball must be less than 200 from the home spot and not held by the player's own side. An
    // owner of -1 is nobody, while 0 is a blue player, so red still chases.
    const Case cases[] = {
        {"loose at 199.9", kBlue, 199.9, -1, true},
        {"loose at 200", kBlue, 200, -1, false},
        {"held by red", kBlue, 150, kRed, true},
        {"held by a team-mate", kBlue, 150, kBlueMate, false},
        {"red, held by blue", kRed, 150, 0, true},
        {"red, held by a team-mate", kRed, 150, 19, false},
        {"red, loose at 199.9", kRed, 199.9, -1, true},
    };
    for (const Case& c : cases) {
        reset();
        place(c.index, 0, 0);
        player(c.index)->target.x = -300;
        setBall(c.ballX, 0);
        world->ballOwner = c.owner;
        const unsigned seed = seedWithoutRetarget();
        player(c.index)->chooseTarget(game->players);
        const Vector& target = player(c.index)->target;
        if (c.chases) {
            EXPECT_NEAR(target.x, std::floor(c.ballX), 1e-4) << c.name;
            EXPECT_NEAR(target.y, 0, 1e-4) << c.name;
        } else {
            EXPECT_EQ(target.x, -300.0) << c.name;
        }
        // A chase ends the choice before the re-target roll, so one number is drawn instead of
        // two.
        EXPECT_EQ(drawsSince(seed), c.chases ? 1 : 2) << c.name;
    }
}

TEST_F(TacticsTest, ChaseTruncatesDistanceAndBearing) {
    place(kBlue, -50, 20);
    // The home spot lies apart from the player so that measuring from the wrong one shows: the
    // ball is 160.7 from him but 112.8 from the spot.
    player(kBlue)->homeSpot.x = 10;
    player(kBlue)->homeSpot.y = -30;
    setBall(110.7, 20.9);
    player(kBlue)->chooseTarget(game->players);
    // 112.8 from the home spot at a bearing of 116.8: the target is 112 away at 116 degrees.
    const double d = 112;
    // The short constant is needed: with kDegree the target would shift by about 2.6e-7, more than
    // the 1e-9 allowed below.
    const double a = 116 * 0.0174532925;
    EXPECT_NEAR(player(kBlue)->target.x, 10 + d * std::sin(a), 1e-9);
    EXPECT_NEAR(player(kBlue)->target.y, -30 - d * std::cos(a), 1e-9);
}

TEST_F(TacticsTest, BallOnTheHomeSpotIsChasedToTheHomeSpot) {
    place(kBlue, 30, 40);
    player(kBlue)->homeSpot.x = 0;
    player(kBlue)->homeSpot.y = 0;
    setBall(0, 0);
    player(kBlue)->chooseTarget(game->players);
    EXPECT_EQ(player(kBlue)->target.x, 0.0);
    EXPECT_EQ(player(kBlue)->target.y, 0.0);
}

TEST_F(TacticsTest, CarrierDribblesAheadAndAroundCloseOpponents) {
    struct Opponent {
        int index;
        double x, y;
    };
    struct Case {
        const char* name;
        int carrier;
        std::vector<Opponent> others;
        double targetX, targetY;
    };
    // The carrier aims 40 ahead, towards -x for blue and +x for red. Each opponent less than 50
    // away adds 60 on each axis, minus if his coordinate is the greater and plus if it is equal or
    // less. Reds at (10, 10) and (-10, 20) give x = -40 - 60 + 60 = -40 and y = -60 - 60 = -120.
    const Case cases[] = {
        {"blue, nobody near", kBlue, {}, -40, 0},
        {"blue, red at (10, 10)", kBlue, {{10, 10, 10}}, -100, -60},
        {"blue, red level on both axes", kBlue, {{10, 0, 0}}, 20, 60},
        {"blue, two reds add up", kBlue, {{10, 10, 10}, {11, -10, 20}}, -40, -120},
        {"blue, red exactly 50 away", kBlue, {{10, 50, 0}}, -40, 0},
        {"blue, team-mate close", kBlue, {{kBlueMate, 10, 10}}, -40, 0},
        {"red, blue at (10, 10)", kRed, {{0, 10, 10}}, -20, -60},
        {"red, team-mate close", kRed, {{16, 10, 10}}, 40, 0},
    };
    for (const Case& c : cases) {
        reset();
        place(c.carrier, 0, 0);
        for (const Opponent& o : c.others) {
            place(o.index, o.x, o.y);
        }
        setBall(0, 0);
        world->ballOwner = c.carrier;
        const unsigned seed = seedWithoutRetarget();
        player(c.carrier)->chooseTarget(game->players);
        EXPECT_EQ(player(c.carrier)->target.x, c.targetX) << c.name;
        EXPECT_EQ(player(c.carrier)->target.y, c.targetY) << c.name;
        EXPECT_EQ(drawsSince(seed), 2) << c.name;
    }
}

TEST_F(TacticsTest, RetargetPicksDistanceThenBearingAroundTheHomeSpot) {
    const int owners[] = {-1, kBlue};
    for (const int owner : owners) {
        reset();
        place(kBlue, 100, 50);
        world->ballOwner = owner;
        // The loose ball lies about 856 from the home spot, since within 200 a chase would end the
        // choice before the roll; the carrier has it at his feet.
        setBall(owner == kBlue ? 100 : 0, owner == kBlue ? 50 : 900);
        // Distance 0 is ruled out because any bearing would then give the same target.
        const unsigned seed = seedWhere(4, [](const std::vector<int>& r) {
            return r[1] % 30 == 2 && r[2] % 200 != 0;
        });
        const std::vector<int> r = randAfter(seed, 4);
        player(kBlue)->chooseTarget(game->players);
        const double distance = r[2] % 200;
        const double bearing = (r[3] % 360) * 0.0174532925;
        EXPECT_NEAR(player(kBlue)->target.x, 100 + distance * std::sin(bearing), 1e-9) << owner;
        EXPECT_NEAR(player(kBlue)->target.y, 50 - distance * std::cos(bearing), 1e-9) << owner;
        EXPECT_EQ(drawsSince(seed), 4) << owner;
    }
}

TEST_F(TacticsTest, PassReachAndPoke) {
    struct Case {
        double ballX;
        bool kicks, pokes;
    };
    // Up to 30 away the ball can be poked and up to 10 it is passed, both ends included. A poke
    // sends it off at 8 from where it lies, whatever the receiver's place.
    const Case cases[] = {{30.5, false, false}, {30, true, true}, {10.5, true, true}, {10, true, false}};
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        place(kBlueMate, 10, 100);
        world->passTarget = kBlueMate;
        setBall(c.ballX, 0);
        player(kBlue)->pass(game->players);
        EXPECT_EQ(timesPlayed(SoundKick), c.kicks ? 1 : 0) << c.ballX;
        EXPECT_EQ(soundsPlayed(), c.kicks ? 1 : 0) << c.ballX;
        if (!c.kicks) {
            EXPECT_EQ(world->ballPos.x, c.ballX);
            EXPECT_EQ(speed(world), 0.0);
        } else if (c.pokes) {
            EXPECT_EQ(world->ballPos.x, c.ballX);
            EXPECT_NEAR(world->ballVelX, 8, 1e-5) << c.ballX;
            EXPECT_NEAR(world->ballVelY, 0, 1e-5) << c.ballX;
        } else {
            // The ball jumps 16 towards the receiver at (10, 100) and rolls at 8 x 100.5 / 200.
            const double c = std::hypot(10, 100);
            // Direction and distance are taken from the passer at (0, 0), not from the ball, which
            // goes from (10, 0) to about (11.59, 15.92). Measured from the ball, the way would run
            // straight along y.
            EXPECT_NEAR(world->ballPos.x, 10 + 16 * 10 / c, 1e-4);
            EXPECT_NEAR(world->ballPos.y, 16 * 100 / c, 1e-4);
            EXPECT_NEAR(world->ballVelX, 8 * 10 / 200.0, 1e-5);
            EXPECT_NEAR(world->ballVelY, 8 * 100 / 200.0, 1e-5);
        }
    }
}

TEST_F(TacticsTest, PassSpeedGrowsWithTheReceiversDistance) {
    struct Case {
        const char* name;
        int receiver;
        double receiverX, receiverY;
        double jumpX, jumpY, speed;
    };
    // Speed is 8 x distance / 200, so 199 gives 7.96 and 400 gives 16. From 200 on the ball leaves
    // along the passer's heading, here +x, but its speed still comes from the distance. A pass to
    // himself has distance 0: the ball jumps 16 towards -y and stays there.
    const Case cases[] = {
        {"receiver 100 away", kBlueMate, 0, -100, 0, -16, 4},
        {"receiver 199 away", kBlueMate, -199, 0, -16, 0, 7.96},
        {"receiver 200 away goes along the heading", kBlueMate, 0, 200, 16, 0, 8},
        {"receiver 400 away goes along the heading", kBlueMate, -400, 0, 16, 0, 16},
        {"to himself", kBlue, 0, 0, 0, -16, 0},
    };
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        player(kBlue)->heading = 90.0000165f;
        if (c.receiver != kBlue) {
            place(c.receiver, c.receiverX, c.receiverY);
        }
        world->passTarget = c.receiver;
        setBall(0, 0);
        player(kBlue)->pass(game->players);
        EXPECT_NEAR(world->ballPos.x, c.jumpX, 1e-5) << c.name;
        EXPECT_NEAR(world->ballPos.y, c.jumpY, 1e-5) << c.name;
        EXPECT_NEAR(speed(world), c.speed, 1e-5) << c.name;
        if (c.speed > 0) {
            EXPECT_NEAR(world->ballVelX * c.jumpY, world->ballVelY * c.jumpX, 1e-4) << c.name;
        }
        EXPECT_EQ(timesPlayed(SoundKick), 1) << c.name;
    }
}

TEST_F(TacticsTest, ShotDrawsItsSpreadBeforeTheReachTest) {
    struct Case {
        int index;
        double ballX;
        bool kicks;
        double goalwards;
    };
    // Reach is 10, end included, on whichever side the ball lies: red has it behind him and still
    // shoots towards +x.
    const Case cases[] = {{kBlue, 10.5, false, -1}, {kBlue, 10, true, -1}, {kRed, -10, true, 1}};
    for (const Case& c : cases) {
        reset();
        place(c.index, 0, 0);
        setBall(c.ballX, 0);
        const std::vector<int> r = randAfter(11, 1);
        player(c.index)->shoot();
        // The spread is drawn before the reach is tested, so a shot that misses the ball uses up a
        // number too.
        EXPECT_EQ(drawsSince(11), 1) << c.ballX;
        EXPECT_EQ(timesPlayed(SoundKick), c.kicks ? 1 : 0) << c.ballX;
        EXPECT_EQ(world->ballPos.x, c.ballX);
        if (!c.kicks) {
            EXPECT_EQ(speed(world), 0.0);
            continue;
        }
        // Turned by the spread from the line to the goal's centre: towards +y for red, -y for blue.
        const double spread = (r[0] % 50 - 25) * kDegree;
        // The spread runs from -25 to 24 degrees and the speed is 17. A remainder of 0 gives -25,
        // which for blue is about (-15.41, 7.18).
        EXPECT_NEAR(world->ballVelX, c.goalwards * 17 * std::cos(spread), 1e-3) << c.index;
        EXPECT_NEAR(world->ballVelY, c.goalwards * 17 * std::sin(spread), 1e-3) << c.index;
    }
}

struct Mate {
    int index;
    double x, y;
};

struct ReceiverCase {
    const char* name;
    int carrier;
    float heading;
    std::vector<Mate> mates;
    int expected;
};

TEST_F(TacticsTest, ReceiverIsTheTeamMateMostNearlyAhead) {
    // This spot is at bearing -179, two degrees from heading 179 by turning but 358 by plain
    // subtraction. The team-mate at bearing 0 is 179 off and so wins.
    const double ahead179X = 100 * std::sin(-179 * kDegree);
    const double ahead179Y = -100 * std::cos(-179 * kDegree);
    // Blue's choice counts a team-mate even 600 away, while red's takes in those less than 200
    // away. The 3 expected in two cases is the pass target set before the round, left unchanged.
    const ReceiverCase cases[] = {
        {"blue, nearest bearing", kBlue, 90, {{6, 100, 10}, {7, 100, -5}}, 7},
        {"blue, far team-mate still counts", kBlue, 90, {{6, 100, 30}, {7, 600, 0}}, 7},
        {"blue, tie goes to the lower index", kBlue, 90, {{6, 100, 0}, {7, 200, 0}}, 6},
        {"blue, no wrap at 180", kBlue, 179, {{6, ahead179X, ahead179Y}, {7, 0, -100}}, 7},
        {"red, nearest bearing within 200", kRed, 90, {{16, 250, 0}, {17, 100, 30}}, 17},
        {"red, nobody within 200 keeps the old choice", kRed, 90, {{16, 200, 0}, {17, 250, 5}}, 3},
        {"no carrier keeps the old choice", -1, 90, {{6, 100, 0}}, 3},
    };
    for (const ReceiverCase& c : cases) {
        reset();
        const int carrier = c.carrier < 0 ? kBlue : c.carrier;
        const int first = carrier < 10 ? 0 : 10;
        // The rest of the side is parked 300 to the left, too far off the heading to be picked
        // and, for red, out of range.
        for (int i = first; i < first + 10; ++i) {
            place(i, -300, -200 + 40 * (i - first));
        }
        place(carrier, 0, 0);
        for (const Mate& m : c.mates) {
            place(m.index, m.x, m.y);
        }
        player(carrier)->heading = c.heading;
        world->ballOwner = c.carrier;
        world->passTarget = 3;
        setBall(0, 0);
        game->updatePlayers();
        EXPECT_EQ(world->passTarget, c.expected) << c.name;
    }
}

TEST_F(TacticsTest, TurnOrderFollowsTheClock) {
    struct Case {
        int clock;
        bool ascending;
    };
    // Odd clocks go up through the indexes and even ones down. -1 is odd yet goes down, as -1 % 2
    // is -1 in C++, not 1.
    const Case cases[] = {{17999, true}, {17998, false}, {-1, false}, {1, true}};
    for (const Case& c : cases) {
        reset();
        place(0, 0, 0);
        place(19, 10, 0);
        world->matchClock = c.clock;
        game->updatePlayers();
        // Whoever moves first is pushed clear; the other then stands exactly 20 away.
        EXPECT_EQ(player(0)->pos.x, c.ascending ? -10.0 : 0.0) << c.clock;
        EXPECT_EQ(player(19)->pos.x, c.ascending ? 10.0 : 20.0) << c.clock;
    }
}

}  // namespace
