// The menu's hints made from the keys in effect: the defaults' are the picture's own, so the menu frame
// stays as it is drawn; rebound keys are written over the picture's line, and nothing else changes.
#include <gtest/gtest.h>

#include <allegro.h>

#include "DrawingFixtures.h"
#include "camera/Camera.h"
#include "modes/MenuHints.h"

// Checks the menu hints twice, first as text made from a set of key bindings and then as pixels
// drawn over the menu picture. The text test changes single bindings and expects the other names
// to stay. The drawing test compares a frame before and after, so it finds any row that was
// touched, wanted or not.
TEST(MenuHintsTest, EachWayToPlayNamesTheKeysInEffect) {
    KeyBindings keys = defaultKeyBindings();
    EXPECT_EQ(menuHint(1, keys), "Arrows run, Z/Ctrl pass, X/Alt shoot, C/Tab switch");
    EXPECT_EQ(menuHint(2, keys), "Stick or WASD runs, A/F pass, B/G shoot, X/H switch");
    EXPECT_EQ(menuHint(4, keys), "Sit back and watch a match");
    keys.red[ActionUp] = {KEY_I};
    keys.red[ActionPass] = {KEY_Q};
    keys.red[ActionSwitch] = {KEY_RSHIFT, KEY_LCONTROL};
    keys.blue[ActionLeft] = {KEY_J};
    keys.buttons = {3, 1, 2};
    EXPECT_EQ(menuHint(1, keys), "I/Down/Left/Right run, Q pass, X/Alt shoot, Ctrl/Shift switch");
    EXPECT_EQ(menuHint(2, keys), "Stick or W/S/J/D run, Y/F pass, B/G shoot, X/H switch");
}

TEST(MenuHintsTest, OnlyAChangedHintIsWrittenOverThePicture) {
    const LoadedAssets assets;
    ASSERT_TRUE(assets.missing().empty());
    BITMAP* const before = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    BITMAP* const after = create_bitmap_ex(16, kFrameWidth, kFrameHeight);
    clear_to_color(before, 0);
    draw_sprite(before, assets.view.menuImage, kFrameWidth / 2 - assets.view.menuImage->w / 2, 0);
    blit(before, after, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
    drawChangedMenuHints(after, assets.view, defaultKeyBindings());
    // Finds the first and last rows where the two frames differ. With no difference the bottom
    // stays -1, which is what the default keys must give.
    const auto differingRows = [&](int* top, int* bottom) {
        *top = kFrameHeight;
        *bottom = -1;
        for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
                if (getpixel(before, x, y) != getpixel(after, x, y)) {
                    *top = std::min(*top, y);
                    *bottom = std::max(*bottom, y);
                }
            }
        }
    };
    int top = 0;
    int bottom = 0;
    differingRows(&top, &bottom);
    EXPECT_EQ(bottom, -1) << "the default keys leave the picture as it is";

    KeyBindings keys = defaultKeyBindings();
    keys.red[ActionUp] = {KEY_I};
    // Draws onto the same frame as before, which still equals the picture if the default keys
    // wrote nothing.
    drawChangedMenuHints(after, assets.view, keys);
    differingRows(&top, &bottom);
    // Red's way to play is item 1, so its hint lies one row step below the offset. The text may
    // touch eight pixel rows, from redHint to redHint + 7.
    const int redHint = kMenuRowOffset + kMenuRowStep + kMenuHintDrop;
    EXPECT_GE(top, redHint);
    EXPECT_LT(bottom, redHint + 8) << "red's hint line alone";
    destroy_bitmap(before);
    destroy_bitmap(after);
}
