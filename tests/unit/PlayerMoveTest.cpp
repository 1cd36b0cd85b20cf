// Tests of a player's step, speed factors, timers, action machine, pitch bounds, separation and knock-downs.
#include <cmath>

#include "OutfieldFixture.h"

namespace {

// The tests put players on chosen spots, set the fields that one rule depends on, run move or
// updateAction, and compare the results, mostly as exact doubles. Table tests call reset before
// each row, because a row changes positions, timers and actions that the next would inherit. Where
// a rule draws random numbers, the world's generator is seeded last, after placing and before the
// move, with a seed searched for the wanted outcome, and drawsSince then counts the numbers used.
// Those counts matter as much as positions: one draw more or less would shift the rest of the
// match's random sequence.
constexpr int kBlue = 5;
constexpr int kBlueMate = 6;
constexpr int kRed = 15;

// Returning a double keeps the loss of the rounding: toFloat(0.8) is the double nearest to 0.8f,
// slightly above 0.8, so expected products carry the same error as the game's.
float toFloat(double value) {
    return static_cast<float>(value);
}

// A seed whose first `count` numbers are all free of the 1-in-10 sideways nudge.
unsigned seedWithoutNudges(int count) {
    // The search tests the numbers in drawing order and the world is left on the seed found, which
    // is why some callers ignore the returned value.
    return seedWhere(count, [count](const std::vector<int>& r) {
        for (int n = 0; n < count; ++n) {
            if (r[n] % 10 == 2) {
                return false;
            }
        }
        return true;
    });
}

using PlayerMoveTest = OutfieldTest;

TEST_F(PlayerMoveTest, ComputerStepsOnlyOutsideTheDeadZone) {
    struct Case {
        double targetX, targetY, endX, endY;
    };
    // This is 3.15, seven tenths of a full step on each axis. The factors stand in this order
    // because the results are compared bit for bit, and another order could round differently.
    const double diagonal = 1.0 * 7 * 4.5 / 10;
    // The edge of the dead zone is exclusive: a target 4.5 away moves nobody, while 4.6 gives a
    // whole step of 4.5. Each axis is judged alone, so (4.6, 4.5) is a straight step along x and
    // not a diagonal one of 3.15.
    const Case cases[] = {
        {4.5, 0, 0, 0},       {4.6, 0, 4.5, 0},          {-4.5, 0, 0, 0},  {-4.6, 0, -4.5, 0},
        {0, 4.5, 0, 0},       {0, -4.6, 0, -4.5},        {4.6, 4.5, 4.5, 0},
        {100, 100, diagonal, diagonal}, {-100, 100, -diagonal, diagonal},
    };
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        player(kBlue)->target.x = c.targetX;
        player(kBlue)->target.y = c.targetY;
        player(kBlue)->move(game->players);
        EXPECT_EQ(player(kBlue)->pos.x, c.endX) << c.targetX << ", " << c.targetY;
        EXPECT_EQ(player(kBlue)->pos.y, c.endY) << c.targetX << ", " << c.targetY;
    }
}

TEST_F(PlayerMoveTest, StepOfPointOneShortOfTheTargetIsTheLast) {
    place(kBlue, 0, 0);
    player(kBlue)->target.x = 4.6;
    player(kBlue)->move(game->players);
    // The first step leaves 0.1 to go, which is inside the dead zone, so this second call stands
    // still instead of stepping past the target and back.
    player(kBlue)->move(game->players);
    EXPECT_EQ(player(kBlue)->pos.x, 4.5);
    EXPECT_EQ(player(kBlue)->action, Standing);
}

TEST_F(PlayerMoveTest, DiagonalStepHeadsAlongItsDirection) {
    place(kBlue, 0, 0);
    player(kBlue)->target.x = 100;
    player(kBlue)->target.y = 100;
    player(kBlue)->move(game->players);
    // The heading is compared with the exact float the computation gives, a little over 135. The
    // rotation below shows its meaning: zero points to negative y, and 135 degrees turns that
    // towards positive x and positive y.
    EXPECT_EQ(player(kBlue)->heading, 135.00003f);
    Vector direction;
    direction.y = -1;
    direction.rotate(player(kBlue)->heading);
    EXPECT_NEAR(direction.x, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(direction.y, std::sqrt(0.5), 1e-6);
    EXPECT_EQ(player(kBlue)->action, Running);
    EXPECT_EQ(player(kBlue)->actionTicks, 1);
}

// Stopping changes the action but leaves the counter at 5. Only the actions that run to an end set
// it back to 0, so a player who starts again goes on from the old frame.
TEST_F(PlayerMoveTest, StandingStillKeepsHeadingAndCounter) {
    place(kBlue, 0, 0);
    player(kBlue)->heading = 42.5f;
    player(kBlue)->action = Running;
    player(kBlue)->actionTicks = 5;
    player(kBlue)->move(game->players);
    EXPECT_EQ(player(kBlue)->heading, 42.5f);
    EXPECT_EQ(player(kBlue)->action, Standing);
    EXPECT_EQ(player(kBlue)->actionTicks, 5);
}

// Each factor multiplies the running product, which is rounded to float before the next one. A
// human carrier gets 0.8 rounded, then that times 1.3 rounded, about 1.04, so a step of about
// 4.68. Rounding once at the end could miss the exact comparison.
TEST_F(PlayerMoveTest, SpeedFactorsAreRoundedToFloatOneByOne) {
    struct Case {
        const char* name;
        bool carrier;
        int action, actionTicks;
        bool human, diagonal;
        double step;
    };
    const double carrier = toFloat(0.8);
    const double humanCarrier = toFloat(carrier * 1.3);
    // A tackle has two phases: up to counter 7 the factor is 2, a step of 9, and from 8 on it is
    // 0.2, a step of about 0.9, the same as for a fallen player.
    const Case cases[] = {
        {"computer", false, Standing, 0, false, false, 4.5},
        {"carrier", true, Standing, 0, false, false, carrier * 4.5},
        {"lunging tackler", false, Tackling, 7, false, false, 9},
        {"spent tackler", false, Tackling, 8, false, false, toFloat(0.2) * 4.5},
        {"fallen", false, Fallen, 3, false, false, toFloat(0.2) * 4.5},
        {"human", false, Standing, 0, true, false, toFloat(1.3) * 4.5},
        {"human carrier", true, Running, 2, true, false, humanCarrier * 4.5},
        {"fallen carrier", true, Fallen, 3, false, false, toFloat(carrier * 0.2) * 4.5},
        {"diagonal carrier", true, Standing, 0, false, true, carrier * 7 * 4.5 / 10},
        {"diagonal human carrier", true, Standing, 0, true, true, humanCarrier * 7 * 4.5 / 10},
    };
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        Player* const p = player(kBlue);
        // Target and move direction are both filled in and point the same way, so one setup serves
        // computer and human rows; aiControlled picks the one that counts.
        p->target.x = 100;
        p->target.y = c.diagonal ? 100 : 0;
        p->action = c.action;
        p->actionTicks = c.actionTicks;
        p->aiControlled = !c.human;
        p->moveX = 1;
        p->moveY = c.diagonal ? 1 : 0;
        // With -1 the ball's owner matches no player's index, so the carrier's factor stays out of
        // the row.
        world->ballOwner = c.carrier ? kBlue : -1;
        p->move(game->players);
        EXPECT_EQ(p->pos.x, c.step) << c.name;
        EXPECT_EQ(p->pos.y, c.diagonal ? c.step : 0.0) << c.name;
    }
}

// The speed is worked out before the action is updated. In the first tick the player still counts
// as standing and steps 1.3 * 4.5 = 5.85, though he ends it tackling; the doubled speed comes in
// the second tick, adding 2.6 * 4.5 = 11.7.
TEST_F(PlayerMoveTest, FactorsUseTheActionHeldBeforeThisTick) {
    place(kBlue, 0, 0);
    Player* const p = player(kBlue);
    p->aiControlled = false;
    p->moveX = 1;
    p->wantsShoot = true;
    p->move(game->players);
    EXPECT_EQ(p->action, Tackling);
    EXPECT_EQ(p->actionTicks, 1);
    EXPECT_EQ(p->pos.x, toFloat(1.3) * 4.5);
    p->moveX = 1;
    p->wantsShoot = false;
    p->move(game->players);
    EXPECT_EQ(p->pos.x, toFloat(1.3) * 4.5 + toFloat(toFloat(2) * 1.3) * 4.5);
}

TEST_F(PlayerMoveTest, ActionMachine) {
    struct Case {
        const char* name;
        int action, ticks;
        bool pass, shoot, owner, moving;
        int endAction, endTicks;
    };
    // Wishes are looked at first, then the counter goes up by one, then the end is checked: 8 for
    // a kick, 16 for a tackle, 24 for a fall, while running wraps at 8. A new action takes over
    // the old counter, so a tackle begun at 3 shows 4, and a kick begun at 7 reaches 8 and is over
    // in the same call.
    const Case cases[] = {
        {"still", Standing, 3, false, false, false, false, Standing, 3},
        {"starts running", Standing, 3, false, false, false, true, Running, 4},
        {"stops", Running, 3, false, false, false, false, Standing, 3},
        {"running frame wraps", Running, 7, false, false, false, true, Running, 0},
        {"pass wish kicks", Standing, 0, true, false, false, false, Kicking, 1},
        {"kick at 7 ends at once", Running, 7, true, false, false, true, Standing, 0},
        {"owner's shot kicks", Running, 3, false, true, true, true, Kicking, 4},
        {"shot without ball tackles", Running, 3, false, true, false, true, Tackling, 4},
        {"shot beats pass", Standing, 3, true, true, false, false, Tackling, 4},
        {"kick runs on", Kicking, 6, false, false, false, true, Kicking, 7},
        {"kick ends", Kicking, 7, false, false, false, true, Standing, 0},
        {"tackle runs on", Tackling, 14, false, false, false, true, Tackling, 15},
        {"tackle ends", Tackling, 15, false, false, false, true, Standing, 0},
        {"fallen ignores wishes", Fallen, 22, true, true, false, false, Fallen, 23},
        {"gets up", Fallen, 23, false, false, false, true, Standing, 0},
        {"kicking ignores a shot", Kicking, 2, false, true, false, false, Kicking, 3},
    };
    for (const Case& c : cases) {
        reset();
        Player* const p = player(kBlue);
        p->action = c.action;
        p->actionTicks = c.ticks;
        p->wantsPass = c.pass;
        p->wantsShoot = c.shoot;
        // When the player is not the owner, the ball belongs to a team mate. A shot wish then
        // becomes a tackle, but a pass wish still kicks.
        world->ballOwner = c.owner ? kBlue : kBlueMate;
        p->updateAction(c.moving);
        EXPECT_EQ(p->action, c.endAction) << c.name;
        EXPECT_EQ(p->actionTicks, c.endTicks) << c.name;
    }
}

// Because the counter is not reset at the start, an action begun late is shorter. A tackle from 5
// needs 16 - 5 = 11 calls and a kick from 5 needs 8 - 5 = 3, the call that ends it included.
TEST_F(PlayerMoveTest, ActionsLastTheirLengthFromTheCounterTheyStartAt) {
    struct Case {
        const char* name;
        int action, ticks;
        bool pass, shoot;
        int during, calls;
    };
    const Case cases[] = {
        {"kick from 0", Standing, 0, true, false, Kicking, 8},
        {"kick from 5", Running, 5, true, false, Kicking, 3},
        {"tackle from 0", Standing, 0, false, true, Tackling, 16},
        {"tackle from 5", Running, 5, false, true, Tackling, 11},
        {"knock-down", Fallen, 0, false, false, Fallen, 24},
    };
    for (const Case& c : cases) {
        reset();
        Player* const p = player(kBlue);
        p->action = c.action;
        p->actionTicks = c.ticks;
        p->wantsPass = c.pass;
        p->wantsShoot = c.shoot;
        // All calls but the last must leave the action running; the last is made after the loop,
        // where the player has to be standing with the counter at 0.
        for (int call = 1; call < c.calls; ++call) {
            p->updateAction(false);
            // The wish is given for the first call only, so the later calls show the action
            // running on by its counter alone.
            p->wantsPass = false;
            p->wantsShoot = false;
            ASSERT_EQ(p->action, c.during) << c.name << " call " << call;
        }
        p->updateAction(false);
        EXPECT_EQ(p->action, Standing) << c.name;
        EXPECT_EQ(p->actionTicks, 0) << c.name;
    }
}

TEST_F(PlayerMoveTest, TimersRearmAndWishesNeedTheBallNear) {
    struct Case {
        const char* name;
        int passTimer, shootTimer;
        double ballDistance;
        bool pass, shoot;
        int draws;
    };
    // A wish arises only when its timer goes from 1 to 0 with the ball less than 50 away. A timer
    // already at 0 is armed again without a wish. Each re-arming draws one number and a shot wish
    // draws one more, so both chances together take three.
    const Case cases[] = {
        {"pass chance, ball 49 away", 1, 1000, 49, true, false, 1},
        {"pass chance, ball 50 away", 1, 1000, 50, false, false, 1},
        {"shot chance draws again in the shot", 1000, 1, 49, false, true, 2},
        {"both chances", 1, 1, 49, true, true, 3},
        {"timers from 0 re-arm without a wish", 0, 0, 10, false, false, 2},
        {"timers running", 5, 7, 10, false, false, 0},
    };
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        setBall(0, c.ballDistance);
        Player* const p = player(kBlue);
        p->passTimer = c.passTimer;
        p->shootTimer = c.shootTimer;
        // These are the first three numbers of seed 7, from which the expected timer values below
        // are worked out.
        const std::vector<int> r = randAfter(7, 3);
        p->move(game->players);
        EXPECT_EQ(p->wantsPass, c.pass) << c.name;
        EXPECT_EQ(p->wantsShoot, c.shoot) << c.name;
        EXPECT_EQ(drawsSince(7), c.draws) << c.name;
        const bool passRearmed = c.passTimer <= 1;
        // A re-armed pass timer lies between 80 and 119, a shot timer between 120 and 159; a
        // running one just drops by one.
        EXPECT_EQ(p->passTimer, passRearmed ? r[0] % 40 + 80 : c.passTimer - 1) << c.name;
        // The pass timer is handled first. If it draws, the shot timer gets the second number,
        // otherwise the first, so swapping the two would change both values.
        const int shootDraw = passRearmed ? 1 : 0;
        EXPECT_EQ(p->shootTimer, c.shootTimer <= 1 ? r[shootDraw] % 40 + 120 : c.shootTimer - 1) << c.name;
    }
}

// With x beyond 525 on either side a second number is drawn, and the wish survives only if it
// leaves 1 when divided by 4. At exactly 525 no such draw takes place, so the wish stands although
// the seed would have dropped it.
TEST_F(PlayerMoveTest, NearEitherGoalMostWishesAreDropped) {
    struct Case {
        double ballX;
        bool drawKeeps;
        bool wish;
        int draws;
    };
    const Case cases[] = {
        {525, false, true, 1},    {-525, false, true, 1},  {525.5, true, true, 2},
        {525.5, false, false, 2}, {-525.5, true, true, 2}, {-525.5, false, false, 2},
    };
    for (const Case& c : cases) {
        reset();
        // The player is 35 from the ball, within the 50 that a wish needs, so only the draw near
        // the goal can take it away.
        place(kBlue, c.ballX, 35);
        setBall(c.ballX, 0);
        player(kBlue)->passTimer = 1;
        // The first number goes to re-arming the pass timer, so the second is the one that
        // decides.
        const unsigned seed =
            seedWhere(2, [&c](const std::vector<int>& r) { return (r[1] % 4 == 1) == c.drawKeeps; });
        player(kBlue)->move(game->players);
        EXPECT_EQ(player(kBlue)->wantsPass, c.wish) << c.ballX << " keeps " << c.drawKeeps;
        EXPECT_EQ(drawsSince(seed), c.draws) << c.ballX << " keeps " << c.drawKeeps;
    }
}

// Everything that would make a computer player act is set up: both timers about to run out, the
// ball 20 away, x beyond 525 and a distant target. None of it may touch a human player or the
// random sequence.
TEST_F(PlayerMoveTest, HumanPlayerHasNoTimersAndDrawsNothing) {
    place(kBlue, 600, 0);
    setBall(600, 20);
    Player* const p = player(kBlue);
    p->aiControlled = false;
    p->passTimer = 1;
    p->shootTimer = 1;
    p->target.x = 0;
    world->random.reseed(3);
    p->move(game->players);
    EXPECT_EQ(p->passTimer, 1);
    EXPECT_EQ(p->shootTimer, 1);
    EXPECT_FALSE(p->wantsPass);
    EXPECT_EQ(p->pos.x, 600.0);
    EXPECT_EQ(drawsSince(3), 0);
}

// The step would reach 705.85 and is cut back to 700, so the player does not advance. Heading and
// action come from the attempted step: taken from the net movement, which is zero, they would show
// him standing.
TEST_F(PlayerMoveTest, PitchIsClampedAfterTheHeadingIsTaken) {
    place(kBlue, 700, 0);
    Player* const p = player(kBlue);
    p->aiControlled = false;
    p->moveX = 1;
    p->move(game->players);
    EXPECT_EQ(p->pos.x, 700.0);
    EXPECT_EQ(p->action, Running);
    Vector direction;
    direction.y = -1;
    direction.rotate(p->heading);
    EXPECT_NEAR(direction.x, 1, 1e-6);
}

TEST_F(PlayerMoveTest, TargetOffThePitchIsChosenAgain) {
    struct Case {
        double targetY;
        int draws;
    };
    // A target at exactly 250 is still on the pitch and is kept. Half a unit beyond, on either
    // side, a new one is chosen, which costs two draws.
    const Case cases[] = {{250, 0}, {250.5, 2}, {-250.5, 2}};
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        player(kBlue)->target.y = c.targetY;
        // The count is checked for seeds whose second number does not leave 2 when divided by 30.
        const unsigned seed = seedWhere(2, [](const std::vector<int>& r) { return r[1] % 30 != 2; });
        player(kBlue)->move(game->players);
        EXPECT_EQ(drawsSince(seed), c.draws) << c.targetY;
    }
}

// The rounding of dx, dy and f to float, with values where a compiler that drops it is caught.
TEST_F(PlayerMoveTest, SeparationPushesOutToTwentyWithFloatRoundings) {
    // The two are about 18.8 apart, less than 20, so there is one contact, and its two draws are
    // both kept free of a nudge.
    place(kBlue, 295.85000000000048, -10.849999999999998);
    place(kBlueMate, 299.00000000000045, 7.6999999999999975);
    const unsigned seed = seedWithoutNudges(2);
    player(kBlue)->move(game->players);
    EXPECT_DOUBLE_EQ(player(kBlue)->pos.x, 295.65170584853132);
    EXPECT_DOUBLE_EQ(player(kBlue)->pos.y, -12.017730817389728);
    EXPECT_NEAR(player(kBlue)->pos.distance(player(kBlueMate)->pos), 20, 1e-5);
    // Only the player whose move runs is pushed; the other keeps his place until his own turn.
    EXPECT_EQ(player(kBlueMate)->pos.x, 299.00000000000045);
    EXPECT_EQ(drawsSince(seed), 2);
}

TEST_F(PlayerMoveTest, PlayersOnTheSameSpotOrTwentyApartStay) {
    // Both ends of the contact range are left out. At distance 0 there is no direction to push in,
    // and at 20 the players are already far enough apart, so neither case draws.
    const double gaps[] = {0, 20};
    for (const double gap : gaps) {
        reset();
        place(kBlue, 0, 0);
        place(kBlueMate, gap, 0);
        world->random.reseed(5);
        player(kBlue)->move(game->players);
        EXPECT_EQ(player(kBlue)->pos.x, 0.0) << gap;
        EXPECT_EQ(drawsSince(5), 0) << gap;
    }
}

TEST_F(PlayerMoveTest, EveryContactDrawsBothNudgesAndEachSideUsesItsOwn) {
    struct Case {
        int index;
        bool firstHits, secondHits;
        double y;
    };
    // The push takes the player from 0 to -10, which is 20 from his neighbour at 10. Blue takes
    // the first number and is nudged by -8, red takes the second and is nudged by 8. Both numbers
    // are drawn whichever side moves, so the sequence does not depend on the side.
    const Case cases[] = {
        {kBlue, true, false, -8}, {kBlue, false, true, 0}, {kBlue, true, true, -8},
        {kRed, true, false, 0},   {kRed, false, true, 8},  {kRed, false, false, 0},
    };
    for (const Case& c : cases) {
        reset();
        place(c.index, 0, 0);
        place(c.index + 1, 10, 0);
        const unsigned seed = seedWhere(2, [&c](const std::vector<int>& r) {
            return (r[0] % 10 == 2) == c.firstHits && (r[1] % 10 == 2) == c.secondHits;
        });
        player(c.index)->move(game->players);
        EXPECT_EQ(player(c.index)->pos.x, -10.0) << c.index;
        EXPECT_EQ(player(c.index)->pos.y, c.y) << c.index << " " << c.firstHits << c.secondHits;
        EXPECT_EQ(drawsSince(seed), 2) << c.index;
    }
}

// Separation runs after the clamp to the pitch. Red at 245 is pushed away from blue at 235 to 255,
// past the limit of 250, and only the clamp of the next move brings him back.
TEST_F(PlayerMoveTest, PushOverTheTouchlineStaysUntilTheNextMove) {
    place(kRed, 0, 245);
    place(kBlue, 0, 235);
    player(kRed)->aiControlled = false;
    seedWithoutNudges(2);
    player(kRed)->move(game->players);
    EXPECT_EQ(player(kRed)->pos.y, 255.0);
    // Blue is taken far away so that the second move has no contact and shows the clamp alone.
    place(kBlue, -300, 0);
    player(kRed)->move(game->players);
    EXPECT_EQ(player(kRed)->pos.y, 250.0);
}

TEST_F(PlayerMoveTest, TacklerKnocksDownEveryoneCloseAndIsNeverPushed) {
    place(kBlue, 0, 0);
    startTackle(kBlue);
    place(kBlueMate, 10, 0);
    place(kRed, 0, -12);
    // Two contacts with two draws each need four numbers without a nudge.
    seedWithoutNudges(4);
    // The victims move first, as the push and the fall happen in the victim's own move. Each ends
    // exactly 20 from the tackler, a team mate no less than an opponent.
    player(kBlueMate)->move(game->players);
    player(kRed)->move(game->players);
    player(kBlue)->move(game->players);
    EXPECT_EQ(player(kBlueMate)->pos.x, 20.0);
    EXPECT_EQ(player(kRed)->pos.y, -20.0);
    for (const int victim : {kBlueMate, kRed}) {
        EXPECT_EQ(player(victim)->action, Fallen) << victim;
        EXPECT_EQ(player(victim)->actionTicks, 0) << victim;
    }
    EXPECT_EQ(player(kBlue)->pos.x, 0.0);
    EXPECT_EQ(player(kBlue)->pos.y, 0.0);
    EXPECT_EQ(timesPlayed(SoundKnockdown), 2);
    EXPECT_EQ(soundsPlayed(), 2);
}

TEST_F(PlayerMoveTest, KnockDownNeedsATackleHeldSinceTheStartOfTheTick) {
    struct Case {
        const char* name;
        int tacklerAtStart, victimAction, victimTicks;
        int endAction, endTicks, sounds;
    };
    // In the last row the order within a tick shows: the victim's counter goes from 23 to 24 and
    // he gets up, then the contact fells him again, with a new sound. A player still lying at 5
    // just counts on to 6 in silence.
    const Case cases[] = {
        {"tackle started this tick", Standing, Standing, 3, Standing, 3, 0},
        {"tackle held", Tackling, Kicking, 3, Fallen, 0, 1},
        {"already fallen", Tackling, Fallen, 5, Fallen, 6, 0},
        {"falls and gets up the same tick", Tackling, Fallen, 23, Fallen, 0, 1},
    };
    for (const Case& c : cases) {
        reset();
        place(kBlue, 0, 0);
        player(kBlue)->action = Tackling;
        // The action at the start of the tick is kept apart from the current one, and the contact
        // check reads this copy. So a tackle begun in this tick pushes but does not yet knock
        // down.
        world->playerAction[kBlue] = c.tacklerAtStart;
        place(kRed, 10, 0);
        player(kRed)->action = c.victimAction;
        player(kRed)->actionTicks = c.victimTicks;
        seedWithoutNudges(2);
        player(kRed)->move(game->players);
        EXPECT_EQ(player(kRed)->pos.x, 20.0) << c.name;
        EXPECT_EQ(player(kRed)->action, c.endAction) << c.name;
        EXPECT_EQ(player(kRed)->actionTicks, c.endTicks) << c.name;
        EXPECT_EQ(timesPlayed(SoundKnockdown), c.sounds) << c.name;
    }
}

// Red is 15 from both. The first contact pushes him to 20 and fells him; he is then 10 from the
// second tackler and is pushed back to 10. The second contact finds him already down, so there is
// one sound.
TEST_F(PlayerMoveTest, PlayerBetweenTwoTacklersFallsOnce) {
    place(kBlue, 0, 0);
    startTackle(kBlue);
    place(kBlueMate, 30, 0);
    startTackle(kBlueMate);
    place(kRed, 15, 0);
    seedWithoutNudges(4);
    player(kRed)->move(game->players);
    EXPECT_EQ(player(kRed)->pos.x, 10.0);
    EXPECT_EQ(player(kRed)->action, Fallen);
    EXPECT_EQ(timesPlayed(SoundKnockdown), 1);
}

}  // namespace
