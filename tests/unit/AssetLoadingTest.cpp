// Asset loading: every file reaches its field, and missing files are named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "DrawingFixtures.h"
#include "teams/Teams.h"

// Builds a throwaway folder of small pictures, sounds and kit strips, then runs the asset loading
// code on it. The fixture gives each picture listed here its own width, so a test can tell from a
// loaded bitmap's width which file it came from. Tests that need a missing or broken file change
// the folder first and load afterwards, since loading happens in the LoadedAssets constructor. The
// search for the asset folder and the cutting of kit strips are tested on the same folder.
static const char* const kPictures[] = {
    "fieldshort", "RedFlag", "BlueFlag", "ball", "shadow0", "shadow1", "shadow2", "shadow3",
    "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7",
    "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7",
    "menu", "redwin", "bluewin"};

// The tests only ask that each sound loads, so one tiny file serves for all of them. ASSERT_NE
// needs a function that returns void; a failed open is recorded and leaves only this helper.
static void writeWav(const std::string& path) {
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
                                 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(wav, 1, sizeof wav, f);
    std::fclose(f);
}

// A folder holding data/ with every picture a different width, so each field shows which file it got.
class AssetFixture : public ::testing::Test {
protected:
    // Held without a trailing slash. The loader puts its root straight in front of data/, so the
    // tests add the slash when they pass it.
    std::string folder;
    // Picture name without its extension, to the width it was saved with.
    std::map<std::string, int> widths;

    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it chose.
        char pattern[] = "/tmp/kickabout-assets-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        ASSERT_EQ(0, system(("mkdir -p " + folder + "/data").c_str()));
        // Widths count up from 3 in the order of the list: fieldshort is 3, RedFlag 4, and the
        // last of the 27 pictures 29. Width survives a change of colour depth on loading, where a
        // colour might not.
        int width = 3;
        for (const char* name : kPictures) {
            BITMAP* const picture = create_bitmap_ex(24, width, 2);
            clear_to_color(picture, makecol24(10, 20, 30));
            ASSERT_EQ(0, save_bitmap((folder + "/data/" + name + ".bmp").c_str(), picture, nullptr));
            destroy_bitmap(picture);
            widths[name] = width++;
        }
        for (int i = 0; i < kSoundCount; ++i) {
            writeWav(folder + "/data/sound" + std::to_string(i) + ".wav");
        }
        // Every kit's strip, a pixel wide a frame.
        for (int team = 0; team < kTeamCount; ++team) {
            for (const bool away : {false, true}) {
                BITMAP* const strip = create_bitmap_ex(24, kFrameCount, 2);
                clear_to_color(strip, makecol24(10, 20, 30));
                // A kit without a strip of its own passes at the first half and no file is written
                // for it; the bitmap is destroyed either way.
                ASSERT_TRUE(!hasKitStrip(team, away) ||
                            save_bitmap((folder + "/data/" + kitStripName(team, away)).c_str(), strip, nullptr) == 0);
                destroy_bitmap(strip);
            }
        }
    }

    // Googletest also runs this after a failed assertion in the test body, so a failing test does
    // not leave its folder behind.
    void TearDown() override {
        ASSERT_EQ(0, system(("rm -rf " + folder).c_str()));
    }
};

TEST_F(AssetFixture, EveryFileReachesItsField) {
    const LoadedAssets assets(folder + "/");
    const View& view = assets.view;
    EXPECT_TRUE(assets.missing().empty());
    EXPECT_EQ(widths["fieldshort"], view.pitchImage->w);
    EXPECT_EQ(widths["RedFlag"], view.redFlagImage->w);
    EXPECT_EQ(widths["BlueFlag"], view.blueFlagImage->w);
    EXPECT_EQ(widths["ball"], view.ballImage->w);
    EXPECT_EQ(widths["menu"], view.menuImage->w);
    EXPECT_EQ(widths["redwin"], view.redWinImage->w);
    EXPECT_EQ(widths["bluewin"], view.blueWinImage->w);
    for (int k = 0; k < kShadowCount; ++k) {
        EXPECT_EQ(widths["shadow" + std::to_string(k)], view.shadowImages[k]->w);
    }
    for (int k = 0; k < kFrameCount; ++k) {
        EXPECT_EQ(widths["r" + std::to_string(k)], view.redSprites[k]->w);
        EXPECT_EQ(widths["b" + std::to_string(k)], view.blueSprites[k]->w);
    }
    // The cursor is a second, separate load of blue frame 3.
    EXPECT_EQ(widths["b3"], view.cursorImage->w);
    // Equal widths show the same file, different pointers show two bitmaps.
    EXPECT_NE(view.blueSprites[3], view.cursorImage);
    for (int k = 0; k < kSoundCount; ++k) {
        EXPECT_NE(nullptr, assets.sounds.samples[k]);
    }
}

TEST_F(AssetFixture, MissingFilesAreNamedOnceEachInLoadOrder) {
    for (const char* name : {"data/sound2.wav", "data/ball.bmp", "data/b3.bmp"}) {
        ASSERT_EQ(0, unlink((folder + "/" + name).c_str()));
    }
    const LoadedAssets assets(folder + "/");
    // b3.bmp feeds both a player frame and the cursor, yet it is listed once. The sound comes
    // before the pictures because that is the order of loading.
    const std::vector<std::string> expected = {folder + "/data/sound2.wav", folder + "/data/ball.bmp",
                                               folder + "/data/b3.bmp"};
    EXPECT_EQ(expected, assets.missing());
    EXPECT_EQ(nullptr, assets.view.cursorImage);
    EXPECT_EQ(nullptr, assets.view.blueSprites[3]);
}

// The file exists but cannot be read as a bitmap, so being missing depends on the load and not on
// whether the file is there.
TEST_F(AssetFixture, AGarbagePictureCountsAsMissing) {
    FILE* f = std::fopen((folder + "/data/menu.bmp").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("not a picture at all", f);
    std::fclose(f);
    const LoadedAssets assets(folder + "/");
    const std::vector<std::string> expected = {folder + "/data/menu.bmp"};
    EXPECT_EQ(expected, assets.missing());
}

TEST(AssetRoot, WorkingDirectoryThenExecutableFolderThenInstalledFolder) {
    // Each root is a prefix for data/, so all but the empty one, the working directory, end in a
    // slash. The relative install folder is joined to the executable's folder as it stands, with
    // its dots kept.
    const std::vector<std::string> expected = {"", "/opt/game/bin/", "/opt/game/bin/../share/kickabout/",
                                               "/usr/share/kickabout/"};
    EXPECT_EQ(expected,
              assetRootCandidates("/opt/game/bin/kickabout", "../share/kickabout", "/usr/share/kickabout"));
    // Empty install folders add no candidate; otherwise they would repeat a folder already in the
    // list.
    const std::vector<std::string> noInstall = {"", "/opt/game/bin/"};
    EXPECT_EQ(noInstall, assetRootCandidates("/opt/game/bin/kickabout", "", ""));
}

TEST_F(AssetFixture, TheFirstFolderWithDataWins) {
    const std::string empty = folder + "/empty/";
    ASSERT_EQ(0, system(("mkdir -p " + empty).c_str()));
    EXPECT_EQ(folder + "/", findAssetRoot({empty, folder + "/", "/"}));
    // With no match the result is empty, the same text as the working directory's root.
    EXPECT_EQ("", findAssetRoot({empty, "/nonexistent/"}));
    // A file named data is not a data folder.
    ASSERT_EQ(0, system(("touch " + empty + "data").c_str()));
    EXPECT_FALSE(hasDataFolder(empty));
    EXPECT_TRUE(hasDataFolder(folder + "/"));
}

// A kit's strip is cut into its frames, left to right, any pixels past the last whole frame left out; one
// narrower than its frames gives each the whole strip; a missing one loads none.
TEST_F(AssetFixture, KitStripsAreCutIntoTheirFrames) {
    BITMAP* const strip = create_bitmap_ex(24, 3 * kFrameCount, 2);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // rectfill includes both corners, so frame 2 fills columns 6 to 8. The red value of 10
        // times the frame number tells the frames apart after cutting.
        rectfill(strip, 3 * frame, 0, 3 * frame + 2, 1, makecol24(10 * frame, 20, 30));
    }
    ASSERT_EQ(0, save_bitmap((folder + "/data/" + kitStripName(3, true)).c_str(), strip, nullptr));
    destroy_bitmap(strip);
    BITMAP* frames[kFrameCount] = {};
    ASSERT_TRUE(loadKitFrames(3, true, frames, folder + "/"));
    for (int frame = 0; frame < kFrameCount; ++frame) {
        EXPECT_EQ(frames[frame]->w, 3);
        // Dividing by 8 compares only the top five bits of red, which a 15 or 16-bit bitmap keeps.
        // Frame 5 is saved with red 50 and may come back as 49; both give 6.
        EXPECT_EQ(getr_depth(bitmap_color_depth(frames[frame]), getpixel(frames[frame], 1, 1)) / 8, 10 * frame / 8)
            << frame;
        // The frames belong to the caller once loaded, so the test destroys each one before the
        // array is used again.
        destroy_bitmap(frames[frame]);
    }
    for (const auto& [stripWidth, frameWidth] : {std::pair{3 * kFrameCount + 1, 3}, std::pair{1, 1}}) {
        // The pixels are never set, since only the widths of the frames are checked.
        BITMAP* const odd = create_bitmap_ex(24, stripWidth, 2);
        ASSERT_EQ(0, save_bitmap((folder + "/data/" + kitStripName(4, false)).c_str(), odd, nullptr));
        destroy_bitmap(odd);
        ASSERT_TRUE(loadKitFrames(4, false, frames, folder + "/")) << stripWidth;
        for (BITMAP* frame : frames) {
            EXPECT_EQ(frame->w, frameWidth) << stripWidth;
            destroy_bitmap(frame);
        }
    }
    // The result is ignored because the strip may not have been written for this kit; either way
    // it is gone afterwards.
    std::remove((folder + "/data/" + kitStripName(5, false)).c_str());
    EXPECT_FALSE(loadKitFrames(5, false, frames, folder + "/")) << "no such file";
}
