// Controls tests: each side's input into steps and wishes, the switch to the nearest player, and the mouse.
#include <gtest/gtest.h>

#include "SimHarness.h"

// Drives Game::handleControls with hand-made input and reads back what it changed in the players,
// the steered indexes and the world. SetUp gives red's human player 15 and blue's player 5; a test
// then places players or the ball, fills `input` and calls controls() for one tick. Both `input`
// and the game persist between calls within a test, so a loop must reset or overwrite whatever its
// next case depends on.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = freshGame();
        world = &game->world;
        game->keyboardPlayer = 15;
        game->joystickPlayer = 5;
    }

    void setBall(double x, double y) {
        world->ballPos.x = x;
        world->ballPos.y = y;
    }

    void controls() { game->handleControls(input); }

    Game* game = nullptr;
    World* world = nullptr;
    TickInput input;
};

struct Directions {
    bool up, down, left, right;
    float moveX, moveY;
};

// Up is negative y. A diagonal keeps a full 1 on each axis instead of being scaled to unit length:
// up and right together give (1, -1).
static const Directions kDirectionCases[] = {
    {false, false, false, false, 0.0f, 0.0f}, {true, false, false, false, 0.0f, -1.0f},
    {false, true, false, false, 0.0f, 1.0f},  {false, false, true, false, -1.0f, 0.0f},
    {false, false, false, true, 1.0f, 0.0f},  {true, true, false, false, 0.0f, 0.0f},
    {false, false, true, true, 0.0f, 0.0f},   {true, false, false, true, 1.0f, -1.0f},
    {false, true, true, false, -1.0f, 1.0f},  {true, true, true, true, 0.0f, 0.0f},
};

static void holdDirections(SideInput* side, const Directions& c) {
    side->up = c.up;
    side->down = c.down;
    side->left = c.left;
    side->right = c.right;
}

// Red's keys steer the keyboard's player (15), blue's the joystick's (5); opposites cancel; the other
// side's player stays still.
TEST_F(ControlsTest, EachSidesDirectionsSteerItsHumanAlone) {
    const struct {
        const char* side;
        // A pointer to member lets one loop body fill either side's input.
        SideInput TickInput::*held;
        int steered, other;
    } sides[] = {{"red", &TickInput::red, 15, 5}, {"blue", &TickInput::blue, 5, 15}};
    for (const auto& side : sides) {
        for (const Directions& c : kDirectionCases) {
            SCOPED_TRACE(testing::Message() << side.side << " " << c.up << c.down << c.left << c.right);
            // Starting from a blank input means no key from an earlier row or from the other side
            // is still held.
            input = TickInput();
            holdDirections(&(input.*side.held), c);
            controls();
            // The players are not reset between rows, so a step must be overwritten, not added to:
            // up with down comes after right alone, and moveX has to go from 1 back to 0.
            EXPECT_EQ(game->players[side.steered].moveX, c.moveX);
            EXPECT_EQ(game->players[side.steered].moveY, c.moveY);
            EXPECT_EQ(game->players[side.other].moveX, 0.0f);
            EXPECT_EQ(game->players[side.other].moveY, 0.0f);
        }
    }
}

TEST_F(ControlsTest, PassAndShootSetTheWishesAfreshEachTick) {
    for (const bool pass : {false, true}) {
        for (const bool shoot : {false, true}) {
            SCOPED_TRACE(testing::Message() << pass << shoot);
            input.red.pass = pass;
            input.red.shoot = shoot;
            // Blue gets red's two buttons swapped, so mixing up the sides or the buttons shows
            // whenever pass and shoot differ. From the second round to the third red's shoot and
            // blue's pass both go from true to false, so an old wish must be cleared.
            input.blue.pass = shoot;
            input.blue.shoot = pass;
            controls();
            EXPECT_EQ(game->players[15].wantsPass, pass);
            EXPECT_EQ(game->players[15].wantsShoot, shoot);
            EXPECT_EQ(game->players[5].wantsPass, shoot);
            EXPECT_EQ(game->players[5].wantsShoot, pass);
        }
    }
}

TEST_F(ControlsTest, WithoutAHumanOnASideNoPlayerOfItIsTouched) {
    game->keyboardPlayer = -1;
    game->joystickPlayer = -1;
    for (Player& p : game->players) {
        // Keys can only give -1, 0 or 1, so 0.5 reveals any write to moveX. Likewise wantsPass
        // would turn false if a player were handled, as pass is not held below.
        p.moveX = 0.5f;
        p.wantsPass = true;
    }
    input.red.up = true;
    input.red.switchPlayer = true;
    input.blue.left = true;
    input.blue.switchPlayer = true;
    controls();
    for (const Player& p : game->players) {
        EXPECT_EQ(p.moveX, 0.5f);
        EXPECT_TRUE(p.wantsPass);
    }
    EXPECT_EQ(game->keyboardPlayer, -1);
    EXPECT_EQ(game->joystickPlayer, -1);
}

// Players 11 and 13 (or 1 and 3) stand `gap` either side of the ball, everyone else far off.
TEST_F(ControlsTest, SwitchGoesToTheNearestAndTheLowerIndexKeepsATieUnlessFloatRoundingBreaksIt) {
    const struct {
        double firstGap, secondGap;
        int redChoice, blueChoice;
    } cases[] = {
        {3.0, 4.0, 11, 1},
        {4.0, 3.0, 13, 3},
        {3.0, 3.0, 11, 1},
        // 0.1 rounds up to a float, so the second player's equal distance is below the best kept.
        {0.1, 0.1, 13, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstGap << " and " << c.secondGap);
        clearPitch(game);
        setBall(0.0, 50.0);
        // Players 1 and 11 share one spot and 3 and 13 the other, so each side's switch has to
        // search its own players only.
        for (const int first : {1, 11}) {
            game->players[first].pos.x = c.firstGap;
            game->players[first].pos.y = 50.0;
            game->players[first + 2].pos.x = -c.secondGap;
            game->players[first + 2].pos.y = 50.0;
        }
        const double tied = game->players[11].pos.distance(world->ballPos);
        // This case rests on the float being larger than the double it came from. 0.1 becomes
        // about 0.1000000015, so a second 0.1 counts as nearer, while 3.0 is exact and a second
        // 3.0 does not. The assertion stops the test if the measured distance does not round up.
        if (c.firstGap == 0.1) {
            ASSERT_GT(static_cast<double>(static_cast<float>(tied)), tied);
        }
        // The case before left its choices here (11 and 1 after the first), so both sides go back
        // to players who stand far from the ball.
        game->keyboardPlayer = 15;
        game->joystickPlayer = 5;
        input.red.switchPlayer = true;
        input.blue.switchPlayer = true;
        controls();
        EXPECT_EQ(game->keyboardPlayer, c.redChoice);
        EXPECT_EQ(game->joystickPlayer, c.blueChoice);
    }
}

TEST_F(ControlsTest, SwitchCanKeepTheSamePlayer) {
    clearPitch(game);
    setBall(0.0, 0.0);
    game->players[15].pos.x = 1.0;
    game->players[15].pos.y = 0.0;
    input.red.switchPlayer = true;
    controls();
    EXPECT_EQ(game->keyboardPlayer, 15);
    // The switch is still held in `input`, so this second tick switches again. Player 12 at 0.5
    // now beats 15 at 1.0, which shows that 15 was kept earlier for being nearest and not because
    // the switch was ignored.
    game->players[12].pos.x = 0.5;
    game->players[12].pos.y = 0.0;
    controls();
    EXPECT_EQ(game->keyboardPlayer, 12);
}

// The pointer reaches the controls as a point on the pitch, (300, 50) here.
TEST_F(ControlsTest, MouseButtonsPlaceTheBallAndBluePlayerZerosHomeSpot) {
    const struct {
        int buttons;
        bool movesBall, movesHome;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // Ball and home spot are put back for each case, since a move made by one case would
        // otherwise still show in the next.
        setBall(200.0, -20.0);
        world->ballVelX = 3.0f;
        game->players[0].homeSpot.x = -277.0;
        game->players[0].homeSpot.y = -210.0;
        input.pointerX = 300.0;
        input.pointerY = 50.0;
        // Bit 1 of `buttons` is the left button and bit 2 the right, so 3 holds both. With 0 the
        // pointer is still at (300, 50), and nothing may move.
        input.mouseLeft = (c.buttons & 1) != 0;
        input.mouseRight = (c.buttons & 2) != 0;
        controls();
        EXPECT_EQ(world->ballPos.x, c.movesBall ? 300.0 : 200.0);
        EXPECT_EQ(world->ballPos.y, c.movesBall ? 50.0 : -20.0);
        EXPECT_EQ(world->ballVelX, 3.0f);
        EXPECT_EQ(game->players[0].homeSpot.x, c.movesHome ? 300.0 : -277.0);
        EXPECT_EQ(game->players[0].homeSpot.y, c.movesHome ? 50.0 : -210.0);
    }
}
