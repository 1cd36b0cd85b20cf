// Whole frames of the game with its real pictures: the fast blits draw exactly what the library's own calls draw.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <string>

#include "DrawingFixtures.h"
#include "render/SpriteBlits.h"

namespace {

constexpr int kComputerMatch = 4;
constexpr int kTwoHumans = 3;

class SameFramesTest : public ::testing::Test {
protected:
    Game game;
    LoadedAssets assets;
    View& view = assets.view;
    ViewState own;  // followed after every tick, as the game does
    BITMAP* libraryFrame = nullptr;

    void SetUp() override {
        ASSERT_TRUE(assets.missing().empty()) << "the tests run from the repository root, beside data/";
        libraryFrame = create_bitmap(view.backBuffer->w, view.backBuffer->h);
    }

    void TearDown() override {
        setLibraryDrawing(false);
        destroy_bitmap(libraryFrame);
    }

    void startMatch(int item) { ::startMatch(game, item); }

    // Draws the frame with the library's calls, then with the blits, and compares every pixel.
    void expectSameFrame(const std::string& what) {
        setLibraryDrawing(true);
        view.draw(game, own);
        blit(view.backBuffer, libraryFrame, 0, 0, 0, 0, libraryFrame->w, libraryFrame->h);
        setLibraryDrawing(false);
        view.draw(game, own);
        EXPECT_EQ(firstDifference(), "") << what;
    }

    std::string firstDifference() const {
        BITMAP* const fast = view.backBuffer;
        const int rowBytes = fast->w * static_cast<int>(sizeof(uint16_t));
        for (int y = 0; y < fast->h; ++y) {
            if (std::memcmp(libraryFrame->line[y], fast->line[y], rowBytes) == 0) {
                continue;
            }
            for (int x = 0; x < fast->w; ++x) {
                if (getpixel(libraryFrame, x, y) != getpixel(fast, x, y)) {
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return "";
    }

    // Plays `ticks` ticks and compares the frame after every `every`th.
    void playAndCompare(int ticks, int every, const std::string& match) {
        for (int tick = 1; tick <= ticks && !HasFailure(); ++tick) {
            game.update(TickInput());
            own.follow(game);
            if (tick % every == 0) {
                expectSameFrame(match + ", tick " + std::to_string(tick));
            }
        }
    }
};

TEST_F(SameFramesTest, MenuWithEachItemHighlighted) {
    for (int item = kFirstMenuItem; item <= kQuitMenuItem; ++item) {
        game.screen = Screen::Menu;
        game.menuCursor = item;
        expectSameFrame("menu item " + std::to_string(item));
    }
}

// The kickoff with the ball parked below the window, then a whole match: players at every depth,
// both ways round, falling and kicking, the camera against either end, goals and restarts.
TEST_F(SameFramesTest, AWholeComputerMatch) {
    startMatch(kComputerMatch);
    playAndCompare(kKickoffTicks, 10, "kickoff");
    playAndCompare(kMatchTicks - kKickoffTicks, 97, "computer match");
}

TEST_F(SameFramesTest, TwoHumansCarryFlags) {
    startMatch(kTwoHumans);
    playAndCompare(2000, 50, "two humans");
}

TEST_F(SameFramesTest, BothResultScreensWhereTheMatchLeftTheCamera) {
    startMatch(kComputerMatch);
    playAndCompare(900, 900, "computer match");
    for (const Screen result : {Screen::RedWins, Screen::BlueWins}) {
        game.screen = result;
        expectSameFrame(result == Screen::RedWins ? "red wins" : "blue wins");
    }
}

}  // namespace
