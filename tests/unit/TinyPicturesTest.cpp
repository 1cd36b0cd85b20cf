// Tiny pictures: pictures far too small to hold their hanging points, or thin as a line, draw
// inside the back buffer in every state and wherever the entities stand.
#include <gtest/gtest.h>

#include "DrawingFixtures.h"
#include "GuardedCanvas.h"

struct PictureSize {
    int w;
    int h;
};

class TinyPicturesTest : public ::testing::TestWithParam<PictureSize> {
protected:
    Game game;
    View view;
    ViewState own;  // the camera and draw list the frames are drawn with
    GuardedCanvas canvas{800, 600, 16};

    // Every picture of the game replaced by one of the size under test.
    void SetUp() override {
        const PictureSize size = GetParam();
        for (BITMAP** field : {&view.pitchImage, &view.redFlagImage, &view.blueFlagImage, &view.ballImage,
                               &view.menuImage, &view.cursorImage, &view.redWinImage, &view.blueWinImage}) {
            put(*field, solidPicture(size.w, size.h, 'A'));
        }
        for (int k = 0; k < kShadowCount; ++k) {
            put(view.shadowImages[k], solidPicture(size.w, size.h, 'B'));
        }
        for (int k = 0; k < kFrameCount; ++k) {
            put(view.redSprites[k], solidPicture(size.w, size.h, 'C'));
            put(view.blueSprites[k], solidPicture(size.w, size.h, 'D'));
        }
        canvas.lendTo(&view);
    }

    void TearDown() override { canvas.takeBackFrom(&view); }

    static void placeAt(Vector& v, double x, double y) {
        v.x = x;
        v.y = y;
    }

    // Players on and just beyond every corner and edge of the pitch, facing every way, in
    // every action; the keepers beyond their goal lines; the ball where a click can put it.
    void toTheEdges(int variant) {
        const double xs[] = {-720, -700, 0, 700, 720};
        const double ys[] = {-258, -250, 250, 258};
        for (int i = 0; i < kPlayerCount; ++i) {
            Player* p = &game.players[i];
            placeAt(p->pos, xs[(i + variant) % 5], ys[(i + variant) % 4]);
            p->heading = static_cast<float>(-180 + 45 * ((i + variant) % 9));
            p->action = (i + variant) % 5;
            p->actionTicks = (i * 3 + variant) % 8;
        }
        placeAt(game.redKeeper.pos, -770, variant % 2 ? 70 : -70);
        placeAt(game.blueKeeper.pos, 770, variant % 2 ? -70 : 70);
        const double balls[][2] = {{0, 900}, {834, 299}, {-834, -300}, {0, 0}};
        placeAt(game.world.ballPos, balls[variant % 4][0], balls[variant % 4][1]);
        game.world.passTarget = (variant * 7) % kPlayerCount;
        game.keyboardPlayer = variant % 2 ? 15 : -1;
        game.joystickPlayer = variant % 3 ? 5 : -1;
        game.world.matchClock = variant % 2 ? kMatchTicks : -1201;
        own.drawList.rebuild(game);
    }
};

TEST_P(TinyPicturesTest, EveryScreenDrawsInsideTheBuffer) {
    // Every screen by its number: the menu's items, the result screens, quitting and play.
    const int states[] = {1, 2, 3, 4, 5, 10, 11, -1, 0};
    for (const double camera : {-434.0, 0.0, 434.0}) {
        for (int variant = 0; variant < 6; ++variant) {
            toTheEdges(variant);
            own.camera.position.x = camera;
            for (const int state : states) {
                ASSERT_TRUE(setFromNumbers(state, game.keyboardPlayer, &game));
                view.draw(game, own);
                ASSERT_TRUE(canvas.intact()) << "camera " << camera << " variant " << variant << " state " << state;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyPicturesTest,
                         ::testing::Values(PictureSize{1, 1}, PictureSize{1, 700}, PictureSize{900, 1}),
                         [](const ::testing::TestParamInfo<PictureSize>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
