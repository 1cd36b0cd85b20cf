// Entity sprites: frame choice, facing, hanging points, depth scale and truncation, on the back buffer.
#include <gtest/gtest.h>

#include "DrawingFixtures.h"

// Draws one entity at a time onto a back buffer flooded with the letter Z and reads chosen pixels
// back as letters. Solid frames show which picture was taken; four-colour frames show where the
// feet landed, whether the picture was mirrored and how far it was scaled. Expected pixels follow
// the projection: the scale is 0.75 + y / 1200, the column is scale times x + 400 less the camera,
// and the row is y + 300. The buffer is flooded again before a second sprite is read, or the first
// could pass for it.
class SpritesTest : public ::testing::Test {
protected:
    Game game;
    View view;
    ViewState own;  // the camera and draw list the frames are drawn with
    BITMAP* buffer = nullptr;

    void SetUp() override {
        dressInClearPictures(game, view);
        buffer = view.backBuffer;
        clear_to_color(buffer, paint('Z'));
    }

    void givePlayersQuadrantFrames() {
        for (int k = 0; k < kFrameCount; ++k) {
            put(view.redSprites[k], playerFrame());
            put(view.blueSprites[k], playerFrame());
        }
    }

    // Sets the position alone; heading and action stay as they were, so a test that depends on
    // facing sets the heading through the returned reference.
    Player& standAt(int index, double x, double y) {
        Player& p = game.players[index];
        p.pos.x = x;
        p.pos.y = y;
        return p;
    }
};

TEST_F(SpritesTest, FrameFollowsTheActionAndTheRunningCounter) {
    // A letter's place in the string is its frame number, so the colour found names the frame
    // drawn; there can be no more frames than these eight letters.
    static const char kFrameLetters[] = "ABCDEFGH";
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.blueSprites[k], solidPicture(kFrameW, kFrameH, kFrameLetters[k]));
    }
    struct Case {
        int action, ticks, frame;
    };
    // Running holds each of frames 4 to 7 for two ticks and starts over at the eighth: tick 5
    // gives 4 + 5 / 2 = 6, and tick 8 gives 4 again. The action numbers 5 and -1 expect the
    // standing frame.
    const Case cases[] = {
        {Running, 0, 4}, {Running, 1, 4},  {Running, 2, 5},  {Running, 3, 5},  {Running, 4, 6},
        {Running, 5, 6}, {Running, 6, 7},  {Running, 7, 7},  {Running, 8, 4},  {Standing, 3, 0},
        {Kicking, 0, 1}, {Fallen, 9, 2},   {Tackling, 1, 3}, {5, 0, 0},        {-1, 0, 0},
    };
    Player& p = standAt(2, 0, 0);
    for (const Case& c : cases) {
        p.action = c.action;
        p.actionTicks = c.ticks;
        EXPECT_EQ(c.frame, spriteFrame(p)) << "action " << c.action << " ticks " << c.ticks;
        clear_to_color(buffer, paint('Z'));
        view.drawEntity(game, own.camera, 2);
        EXPECT_EQ(kFrameLetters[c.frame], letterAt(buffer, 400, 290)) << "action " << c.action << " ticks " << c.ticks;
    }
}

TEST_F(SpritesTest, EachPlayerWearsHisSidesFrames) {
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.redSprites[k], solidPicture(kFrameW, kFrameH, 'F'));
        put(view.blueSprites[k], solidPicture(kFrameW, kFrameH, 'G'));
    }
    for (int i = 0; i < kPlayerCount; ++i) {
        standAt(i, 0, 0);
        clear_to_color(buffer, paint('Z'));
        view.drawEntity(game, own.camera, i);
        EXPECT_EQ(i < kFirstRed ? 'G' : 'F', letterAt(buffer, 400, 290)) << "player " << i;
    }
}

// Unmirrored, the four colours meet at the feet as painted; mirrored, left and right change places.
static const std::string kFacingLeft = "ABCD";
static const std::string kFacingRight = "BADC";

TEST_F(SpritesTest, FacingByHeadingAndSideOfThePitch) {
    givePlayersQuadrantFrames();
    struct Case {
        float heading;
        double x;
        bool right;
    };
    // From 30 to 150 degrees the player faces right and from -150 to -30 left, ends included,
    // wherever he stands. Nearer to 0 he faces the middle of the pitch, nearer to 180 away from
    // it, and at x = 0 left in both. So at x = 10 heading 30 gives right, while 29.99 gives left.
    const Case cases[] = {
        {90, -100, true},  {-90, 100, false},  {90, 100, true},    {0, -10, true},    {0, 10, false},
        {0, 0, false},     {180, 10, true},    {180, -10, false},  {-170, 10, true},  {-180, 0, false},
        {30, 10, true},    {-30, -10, false},  {150, -10, true},   {-150, 10, false}, {29.99f, 10, false},
        {-29.99f, -10, true}, {150.01f, -10, false}, {-150.01f, 10, true},
    };
    for (const Case& c : cases) {
        Player& p = standAt(14, c.x, 0);
        p.heading = c.heading;
        clear_to_color(buffer, paint('Z'));
        view.drawEntity(game, own.camera, 14);
        // At y = 0 the scale is 0.75: pitch x projects to 0.75 x + 400, truncated towards zero.
        const int feetX = static_cast<int>(0.75 * c.x + 400);
        EXPECT_EQ(c.right ? kFacingRight : kFacingLeft, cornerAt(buffer, feetX, 300))
            << "heading " << c.heading << " at x " << c.x;
    }
}

TEST_F(SpritesTest, SpriteIsScaledByTheDepthOfItsFeet) {
    givePlayersQuadrantFrames();
    // The colour change 16 picture columns right of the feet lands 16 s pixels from them.
    struct Case {
        double y;
        int offset;
    };
    // The scale is 0.625 at y = -150, so 16 columns become 10 pixels; 0.875 at 150 gives 14, and
    // 0.75 at 0 gives 12.
    for (const Case& c : {Case{-150, 10}, Case{150, 14}, Case{0, 12}}) {
        const int row = static_cast<int>(c.y) + 300 - 1;
        Player& p = standAt(3, 0, c.y);
        p.heading = -90;
        clear_to_color(buffer, paint('Z'));
        view.drawEntity(game, own.camera, 3);
        EXPECT_EQ('B', letterAt(buffer, 400 + c.offset - 1, row)) << c.y;
        EXPECT_EQ('E', letterAt(buffer, 400 + c.offset, row)) << c.y;
        p.heading = 90;
        clear_to_color(buffer, paint('Z'));
        view.drawEntity(game, own.camera, 3);
        // Left of the feet the pixels count down from 399, so a strip of the same width ends at
        // 400 - offset and the next colour starts one column further left.
        EXPECT_EQ('E', letterAt(buffer, 400 - c.offset - 1, row)) << c.y;
        EXPECT_EQ('B', letterAt(buffer, 400 - c.offset, row)) << c.y;
    }
}

TEST_F(SpritesTest, ProjectedPositionIsTruncatedTowardsZero) {
    givePlayersQuadrantFrames();
    // Feet at screen x -10.5: truncated to -10, so the scale mark (12 pixels right at y = 0) is at column 2.
    own.camera.position.x = -0.5;
    // 0.75 x -548 + 400 is -11, and taking off the camera's -0.5 leaves -10.5. Rounding down would
    // give -11 and move the colour change to column 1.
    Player& p = standAt(11, -548, 0);
    p.heading = -90;
    view.drawEntity(game, own.camera, 11);
    EXPECT_EQ('B', letterAt(buffer, 1, 299));
    EXPECT_EQ('E', letterAt(buffer, 2, 299));
    // Mirrored, the 44 columns left of the feet show right of them: the last at column -10 + 32.
    p.heading = 90;
    clear_to_color(buffer, paint('Z'));
    view.drawEntity(game, own.camera, 11);
    EXPECT_EQ('A', letterAt(buffer, 22, 299));
    EXPECT_EQ('Z', letterAt(buffer, 23, 299));
    // Feet at screen x 407.5 and row 300.75 hang from (407, 300).
    own.camera.position.x = 0.0;
    clear_to_color(buffer, paint('Z'));
    standAt(11, 10, 0.75).heading = -90;
    view.drawEntity(game, own.camera, 11);
    // At y = 0.75 the scale is 0.750625, a little over 0.75, so it is asked of the camera; the
    // column is about 407.506 before truncation.
    const int feetX = static_cast<int>(own.camera.depthScale(0.75) * 10 + 400);
    EXPECT_EQ(kFacingLeft, cornerAt(buffer, feetX, 300));
}

TEST_F(SpritesTest, KeepersShowFrameZeroOfTheirSideFacingIntoThePitch) {
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.redSprites[k], solidPicture(kFrameW, kFrameH, 'F'));
        put(view.blueSprites[k], solidPicture(kFrameW, kFrameH, 'G'));
    }
    // With the four colours in this one slot, another frame or the other side's picture fails the
    // corner check.
    put(view.redSprites[0], playerFrame());
    // Red keeper at (-100, 100): scale 5/6, feet at (316.67, 400).
    game.redKeeper.pos.x = -100;
    game.redKeeper.pos.y = 100;
    view.drawEntity(game, own.camera, kRedKeeperCode);
    EXPECT_EQ(kFacingRight, cornerAt(buffer, 316, 400));

    // Red's frame zero goes back to plain F, so that a single F pixel is enough to show a red
    // picture drawn for the blue keeper.
    put(view.redSprites[0], solidPicture(kFrameW, kFrameH, 'F'));
    put(view.blueSprites[0], playerFrame());
    game.blueKeeper.pos.x = 100;
    game.blueKeeper.pos.y = -100;
    clear_to_color(buffer, paint('Z'));
    view.drawEntity(game, own.camera, kBlueKeeperCode);
    // Scale 2/3: feet at (466.67, 200).
    EXPECT_EQ(kFacingLeft, cornerAt(buffer, 466, 200));
    EXPECT_EQ(0, countOf(buffer, 'F'));
}

TEST_F(SpritesTest, BallTurnsAboutItsCentreByItsAngle) {
    put(view.ballImage, quadrantPicture(21, 21, 10, 10));
    game.world.ballPos.x = 20;
    game.world.ballPos.y = -180;
    view.drawEntity(game, own.camera, kBallCode);
    // Scale 0.6: centre at (412, 120), and the ten columns left of it take six pixels.
    EXPECT_EQ("ABCD", cornerAt(buffer, 412, 120));
    EXPECT_EQ('A', letterAt(buffer, 412 - 6, 119));
    EXPECT_EQ('Z', letterAt(buffer, 412 - 7, 119));
    // Allegro divides the circle into 256 steps, so 64 is a quarter turn.
    game.world.ballAngle = 64;
    clear_to_color(buffer, paint('Z'));
    view.drawEntity(game, own.camera, kBallCode);
    // The letters read upper left, upper right, lower left, lower right: C comes up from the lower
    // left and A goes across to the upper right.
    EXPECT_EQ("CADB", cornerAt(buffer, 412, 120)) << "a quarter turn clockwise";
}

TEST_F(SpritesTest, CodesOutsideTheListDrawNothing) {
    givePlayersQuadrantFrames();
    for (Player& p : game.players) {
        p.pos.y = 0;
    }
    game.redKeeper.pos.y = 0;
    game.blueKeeper.pos.y = 0;
    put(view.ballImage, solidPicture(21, 21, 'A'));
    game.world.ballPos.y = 0;
    // 20 is one past the last player. The buffer is not cleared between codes, since each must
    // leave it untouched.
    for (const int code : {-4, -100, 20, 25}) {
        view.drawEntity(game, own.camera, code);
        EXPECT_EQ(800 * 600, countOf(buffer, 'Z')) << code;
    }
}
