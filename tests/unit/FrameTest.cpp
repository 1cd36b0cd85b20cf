// Frame composition: pitch halves, result screens, menu, and the play screen's shadows, order, marker, flags and score.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DrawingFixtures.h"

class FrameTest : public ::testing::Test {
protected:
    Game game;
    View view;
    ViewState own;  // the camera and draw list the frames are drawn with
    BITMAP* buffer = nullptr;

    void SetUp() override {
        dressInClearPictures(game, view);
        buffer = view.backBuffer;
        game.screen = Screen::Playing;
    }

    // A green pitch picture as wide as half the window and as high as all of it: the whole window is green.
    void greenPitch() { put(view.pitchImage, solidPicture(400, 600, 'G')); }

    void standAt(int index, double x, double y) {
        game.players[index].pos.x = x;
        game.players[index].pos.y = y;
    }
};

TEST_F(FrameTest, PitchHalvesMeetOnTheHalfwayLine) {
    // Column 0 (the halfway line) A, the last column C, the rest B; 50 rows, so the top row is 550.
    put(view.pitchImage, solidPicture(200, 50, 'B'));
    vline(view.pitchImage, 0, 0, 49, paint('A'));
    vline(view.pitchImage, 199, 0, 49, paint('C'));
    struct Case {
        double cameraX;
        std::vector<std::pair<int, char>> row;
    };
    const Case cases[] = {
        {0, {{199, 'Z'}, {200, 'C'}, {201, 'B'}, {398, 'B'}, {399, 'A'}, {400, 'A'}, {401, 'B'}, {599, 'C'}, {600, 'Z'}}},
        // Right half at 149.5 and left half at -50.5, both truncated towards zero: they share column 149.
        {250.5, {{0, 'B'}, {148, 'B'}, {149, 'A'}, {150, 'B'}, {348, 'C'}, {349, 'Z'}}},
    };
    for (const int state : {0, 1, 10}) {  // play, the menu, a result screen
        setFromNumbers(state, game.keyboardPlayer, &game);
        for (const Case& c : cases) {
            own.camera.position.x = c.cameraX;
            view.draw(game, own);
            for (const auto& [x, letter] : c.row) {
                EXPECT_EQ(letter, letterAt(buffer, x, 550)) << "camera " << c.cameraX << " column " << x;
                EXPECT_EQ(letter, letterAt(buffer, x, 599)) << "camera " << c.cameraX << " column " << x;
            }
            EXPECT_EQ('Z', letterAt(buffer, 400, 549));
        }
    }
}

TEST_F(FrameTest, ResultScreenIsCentredByIntegerHalves) {
    greenPitch();
    put(view.redWinImage, markedPicture(201, 101, 'A', 0, 0, 'D'));
    putpixel(view.redWinImage, 200, 100, paint('D'));
    put(view.blueWinImage, markedPicture(201, 101, 'C', 0, 0, 'D'));
    putpixel(view.blueWinImage, 200, 100, paint('D'));
    put(view.menuImage, solidPicture(20, 20, 'E'));
    game.players[0].pos.y = 0;  // the pass receiver, in sight
    for (const auto& [state, fill, other] :
         {std::tuple{Screen::RedWins, 'A', 'C'}, std::tuple{Screen::BlueWins, 'C', 'A'}}) {
        game.screen = state;
        view.draw(game, own);
        EXPECT_EQ("GGGD", cornerAt(buffer, 300, 250)) << fill;
        EXPECT_EQ(fill, letterAt(buffer, 301, 251)) << fill;
        EXPECT_EQ("DGGG", cornerAt(buffer, 501, 351)) << fill;
        EXPECT_EQ(0, countOf(buffer, other)) << fill;
        EXPECT_EQ(0, countOf(buffer, 'E')) << "no menu on " << fill;
        EXPECT_EQ(0, countOf(buffer, 'W')) << "no marker nor score on " << fill;
    }
}

TEST_F(FrameTest, MenuPlacesCursorAndFigureOnTheItemsRow) {
    greenPitch();
    put(view.menuImage, markedPicture(301, 51, 'E', 0, 0, 'F'));
    put(view.cursorImage, markedPicture(10, 10, 'C', 0, 0, 'D'));
    put(view.redSprites[0], solidPicture(20, 30, 'B'));
    put(view.redSprites[1], solidPicture(20, 30, 'A'));
    vline(view.redSprites[1], 0, 0, 29, paint('H'));  // the figure's left edge: mirrored, its right
    game.players[0].pos.y = 0;
    // The rules' items drawn alone: their Quit (5) is the last of the eight entries. Then the cursor
    // on each entry the menu shows, whatever the rules' item.
    const struct {
        int state;
        int entry;  // 0: the frame of the rules alone
        int row;
    } cases[] = {{1, 0, 158}, {3, 0, 230}, {5, 0, 410}, {5, 5, 302}, {5, 6, 338},
                 {5, 7, 374}, {5, 8, 410}, {2, 2, 194}, {4, 4, 266}};
    for (const auto& [state, entry, row] : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << entry);
        game.screen = Screen::Menu;
        game.menuCursor = state;
        if (entry == 0) {
            view.draw(game, own);
        } else {
            view.draw(game, own, entry);
        }
        EXPECT_EQ('G', letterAt(buffer, 249, 0)) << state;
        EXPECT_EQ('F', letterAt(buffer, 250, 0)) << state;
        EXPECT_EQ("EGGG", cornerAt(buffer, 551, 51)) << state;
        EXPECT_EQ("GGGD", cornerAt(buffer, 620, row)) << state;
        EXPECT_EQ("CGGG", cornerAt(buffer, 630, row + 10)) << state;
        EXPECT_EQ("GGGA", cornerAt(buffer, 100, row)) << state;
        EXPECT_EQ("GGHG", cornerAt(buffer, 120, row)) << state;
        EXPECT_EQ(30, countOf(buffer, 'H')) << state;
        EXPECT_EQ(0, countOf(buffer, 'B')) << state;
        EXPECT_EQ(0, countOf(buffer, 'W')) << "no marker nor score in the menu " << state;
    }
}

TEST_F(FrameTest, QuitIsDrawnLikeThePlayScreen) {
    greenPitch();
    put(view.menuImage, solidPicture(20, 20, 'E'));
    game.screen = Screen::Quit;
    view.draw(game, own);
    EXPECT_EQ(0, countOf(buffer, 'E'));
    EXPECT_LT(0, countOf(buffer, 'W'));
}

TEST_F(FrameTest, ShadowBandFollowsDepth) {
    // Tall shadows hung 33 from the left and 17 from the top, so that even the band of a far-off y shows.
    static const char kBands[] = "FHIJ";
    for (int k = 0; k < kShadowCount; ++k) {
        put(view.shadowImages[k], markedPicture(67, 200, kBands[k], 33, 17, 'P'));
    }
    struct Case {
        double y;
        int band;
        int row;  // where the hanging point lands: (y + 300 - 17) truncated, plus 17
    };
    const Case cases[] = {
        {-250, 0, 50},  {-125.0001, 0, 174}, {-125, 1, 175}, {0, 2, 300},   {124.99, 2, 424},
        {125, 3, 425},  {250, 3, 550},       {260, 3, 560},  {-400, 0, -100},
    };
    for (const Case& c : cases) {
        standAt(6, 0, c.y);
        view.draw(game, own);
        if (c.row >= 0) {
            EXPECT_EQ('P', letterAt(buffer, 400, c.row)) << c.y;
        }
        EXPECT_EQ(kBands[c.band], letterAt(buffer, 400, c.row + 1 < 0 ? 0 : c.row + 1)) << c.y;
        EXPECT_EQ(1, countOf(buffer, 'P') + (c.row < 0)) << "one shadow in sight at " << c.y;
    }
}

TEST_F(FrameTest, KeepersShadowsByDepthAndTheBallsAlwaysTheFarthest) {
    static const char kBands[] = "FHIJ";
    for (int k = 0; k < kShadowCount; ++k) {
        put(view.shadowImages[k], markedPicture(67, 35, kBands[k], 33, 17, 'P'));
    }
    // Each at x = 0 and its own y, so they project to column 400.
    game.redKeeper.pos.x = 0;
    game.redKeeper.pos.y = 200;
    game.blueKeeper.pos.x = 0;
    game.blueKeeper.pos.y = -200;
    game.world.ballPos.x = 0;
    game.world.ballPos.y = 100;
    view.draw(game, own);
    EXPECT_EQ('J', letterAt(buffer, 401, 500)) << "red keeper at y = 200";
    EXPECT_EQ('F', letterAt(buffer, 401, 100)) << "blue keeper at y = -200";
    EXPECT_EQ('F', letterAt(buffer, 401, 400)) << "ball at y = 100";
    EXPECT_EQ(3, countOf(buffer, 'P'));
}

TEST_F(FrameTest, ShadowPlacementTruncatesTheShiftedPosition) {
    put(view.shadowImages[2], markedPicture(67, 35, 'I', 33, 17, 'P'));
    // Feet at screen x 10.5: the shadow's corner at 10.5 - 33 = -22.5 becomes -22, so the hanging point is at 11.
    own.camera.position.x = -0.5;
    standAt(8, -520, 0);
    view.draw(game, own);
    EXPECT_EQ('P', letterAt(buffer, 11, 300));
    EXPECT_EQ('I', letterAt(buffer, 10, 300));
}

// A keeper or a player far off the pitch hangs no shadow in the window, and his band is found without
// converting a number beyond any int.
TEST_F(FrameTest, FarOffKeepersAndPlayersDrawNoShadow) {
    for (int k = 0; k < kShadowCount; ++k) {
        put(view.shadowImages[k], solidPicture(67, 35, 'F'));
    }
    struct Place {
        double x, y;
    };
    for (const Place& at : {Place{0, 1e200}, Place{0, -1e200}, Place{1e200, 0}, Place{-3e12, 4e12}}) {
        for (int k = 0; k < kPlayerCount; ++k) {
            standAt(k, at.x, at.y);
        }
        for (Keeper* keeper : {&game.redKeeper, &game.blueKeeper}) {
            keeper->pos.x = at.x;
            keeper->pos.y = at.y;
        }
        game.world.ballPos.y = 1e6;  // the ball's shadow out of sight too
        own.drawList.rebuild(game);
        view.draw(game, own);
        EXPECT_EQ(0, countOf(buffer, 'F')) << "everyone at " << at.x << ", " << at.y;
    }
}

// A click far outside the window can put the ball anywhere; so far off it draws nothing at all.
TEST_F(FrameTest, BallFarBeyondTheWindowDrawsNothing) {
    put(view.ballImage, solidPicture(21, 21, 'D'));
    put(view.shadowImages[0], solidPicture(67, 35, 'F'));
    own.drawList.order[0] = kBallCode;
    struct Place {
        double x, y;
    };
    for (const Place& at : {Place{-1e12, 0}, Place{3e9, 3e9}, Place{0, -5e9}, Place{2147483647.0, -2147483648.0},
                            Place{-40000, 100}}) {
        game.world.ballPos.x = at.x;
        game.world.ballPos.y = at.y;
        view.draw(game, own);
        EXPECT_EQ(0, countOf(buffer, 'D')) << "ball at " << at.x << ", " << at.y;
        EXPECT_EQ(0, countOf(buffer, 'F')) << "shadow of the ball at " << at.x << ", " << at.y;
    }
}

TEST_F(FrameTest, EntitiesAreDrawnInListOrderAndOnlyTheFirst23) {
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.blueSprites[k], solidPicture(kFrameW, kFrameH, 'C'));
        put(view.redSprites[k], solidPicture(kFrameW, kFrameH, 'A'));
    }
    standAt(0, 0, 0);
    standAt(10, 0, 0);
    struct Case {
        int first, second, spare;
        char seen;
    };
    for (const Case& c : {Case{0, 10, 0, 'A'}, Case{10, 0, 10, 'C'}}) {
        own.drawList.order[21] = c.first;
        own.drawList.order[22] = c.second;
        own.drawList.order[23] = c.spare;
        own.drawList.order[24] = c.spare;
        view.draw(game, own);
        EXPECT_EQ(c.seen, letterAt(buffer, 400, 290)) << c.first << " then " << c.second;
    }
}

TEST_F(FrameTest, LayersGoPitchShadowsSpritesMarkerFlagsText) {
    greenPitch();
    put(view.shadowImages[2], solidPicture(67, 35, 'I'));
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.redSprites[k], solidPicture(kFrameW, kFrameH, 'A'));
    }
    // Red player 12, receiver and keyboard player, with his feet at (400, 300): his flag covers the
    // 18 columns left of the feet from 90 rows above them to 51 above.
    standAt(12, 0, 0);
    own.drawList.order[0] = 12;
    game.world.passTarget = 12;
    game.keyboardPlayer = 12;
    put(view.redFlagImage, clearPicture(37, 100));
    rectfill(view.redFlagImage, 0, 0, 17, 39, paint('D'));
    // Blue player 2 at the far touchline: his wide flag lies under the score line.
    standAt(2, 0, -250);
    game.joystickPlayer = 2;
    put(view.blueFlagImage, solidPicture(800, 100, 'C'));
    view.draw(game, own);
    EXPECT_EQ('A', letterAt(buffer, 400, 295)) << "sprite over its shadow";
    EXPECT_EQ('I', letterAt(buffer, 400, 310)) << "the shadow below the sprite";
    EXPECT_EQ('W', letterAt(buffer, 400, 250)) << "marker over the sprite";
    EXPECT_EQ('Z', letterAt(buffer, 400, 247)) << "marker's ring over the sprite";
    EXPECT_EQ('D', letterAt(buffer, 398, 249)) << "flag over the marker";
    int textOverFlag = 0;
    for (int x = 400; x < 800; ++x) {
        textOverFlag += letterAt(buffer, x, 5) == 'W';
    }
    EXPECT_LT(0, textOverFlag) << "the score line over the flag";
}

// Today's frame: the score line on a darkened band across its width, no flag in the band's rows, and the
// same flag below them and everything else as the designed frame draws it.
TEST_F(FrameTest, TodaysScoreLineReadsOnADarkBandNoFlagCovers) {
    greenPitch();
    standAt(2, 0, -250);
    game.joystickPlayer = 2;
    put(view.blueFlagImage, solidPicture(800, 100, 'C'));
    view.draw(game, own);
    BITMAP* const designed = create_bitmap(kFrameWidth, kFrameHeight);
    blit(buffer, designed, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
    view.draw(game, own, 1, Presentation::Today);
    constexpr int kBandRows = 16;  // the line's 8 rows from row 3, 4 more above and below
    int flagInBand = 0;
    int darkInBand = 0;
    int differentBelow = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const int c = getpixel(buffer, x, y);
            if (y < kBandRows) {
                flagInBand += letterAt(buffer, x, y) == 'C';
                darkInBand += getr(c) + getg(c) + getb(c) < 120 ? 1 : 0;
            } else {
                differentBelow += c != getpixel(designed, x, y);
            }
        }
    }
    destroy_bitmap(designed);
    EXPECT_EQ(flagInBand, 0);
    EXPECT_GT(darkInBand, 300 * kBandRows) << "the band runs under the whole line";
    EXPECT_EQ(differentBelow, 0);
    EXPECT_EQ('C', letterAt(buffer, 500, 30)) << "the flag below the band";
    int text = 0;
    for (int x = 400; x < 800; ++x) {
        text += letterAt(buffer, x, 5) == 'W';
    }
    EXPECT_LT(0, text) << "the score line over its band";
}

TEST_F(FrameTest, MarkerStaysInsideTheWindow) {
    greenPitch();
    game.world.passTarget = 4;
    standAt(4, 0, 0);
    struct Case {
        double cameraX;  // puts the receiver's feet at (400 - cameraX, 300)
        int x;
    };
    // A dot of radius 2 in a black ring of radius 4, 50 rows above the feet; off the window, blanks.
    const std::string across = "GZZWWWWWZZG";
    for (const Case& c : {Case{440, 3}, Case{-500, 797}, Case{0.3, 399}, Case{397, 3}, Case{-397, 797}}) {
        own.camera.position.x = c.cameraX;
        view.draw(game, own);
        std::string row;
        std::string column;
        std::string expected;
        for (int d = -5; d <= 5; ++d) {
            row += letterAt(buffer, c.x + d, 250);
            column += letterAt(buffer, c.x, 250 + d);
            expected += c.x + d < 0 || c.x + d >= 800 ? ' ' : across[d + 5];
        }
        EXPECT_EQ(expected, row) << c.cameraX;
        EXPECT_EQ(across, column) << c.cameraX;
    }
}

TEST_F(FrameTest, FlagsHangOverTheSteeredPlayersInsideTheWindow) {
    greenPitch();
    put(view.redFlagImage, markedPicture(37, 100, 'A', 18, 90, 'P'));
    put(view.blueFlagImage, markedPicture(37, 100, 'C', 18, 90, 'P'));
    game.keyboardPlayer = 12;
    game.joystickPlayer = 7;
    standAt(7, 0, 100);  // blue: feet at (400, 400)
    struct Case {
        double x;  // pitch x of red player 12 at y = 60, scale 0.8: feet at (0.8 x + 400, 360)
        // where the flag's hanging point lands: the flag's corner, 18 left of the feet, truncated, plus 18
        int mark;
    };
    for (const Case& c : {Case{-500, 3}, Case{-600, 3}, Case{500, 797}, Case{-125.5, 299},
                          Case{-487, 11}}) {
        standAt(12, c.x, 60);
        view.draw(game, own);
        EXPECT_EQ("AAAP", cornerAt(buffer, c.mark, 360)) << c.x;
        EXPECT_EQ("CCCP", cornerAt(buffer, 400, 400)) << c.x;
    }
    // At feet x 0 the flag's corner is at 3 - 18 = -15: its last column is 21.
    standAt(12, -500, 60);
    view.draw(game, own);
    EXPECT_EQ('A', letterAt(buffer, 21, 360));
    EXPECT_EQ('G', letterAt(buffer, 22, 360));

    game.keyboardPlayer = -1;
    view.draw(game, own);
    EXPECT_EQ(0, countOf(buffer, 'A'));
    EXPECT_LT(0, countOf(buffer, 'C'));
    game.keyboardPlayer = 12;
    game.joystickPlayer = -1;
    view.draw(game, own);
    EXPECT_LT(0, countOf(buffer, 'A'));
    EXPECT_EQ(0, countOf(buffer, 'C'));
}

TEST_F(FrameTest, ScoreLineWithClockAndDropShadow) {
    greenPitch();
    struct Case {
        int clock, red, blue;
        const char* text;
    };
    const Case cases[] = {
        {18000, 0, 0, "Red Score: 0     [ 15 : 0 ]   Blue Score: 0"},
        {17999, 2, 13, "Red Score: 2     [ 14 : 59 ]   Blue Score: 13"},
        {1219, 1, 0, "Red Score: 1     [ 1 : 0 ]   Blue Score: 0"},
        {19, 0, 1, "Red Score: 0     [ 0 : 0 ]   Blue Score: 1"},
        {-19, 4, 4, "Red Score: 4     [ 0 : 0 ]   Blue Score: 4"},
        {-40, 4, 4, "Red Score: 4     [ 0 : -2 ]   Blue Score: 4"},
        {-1201, 4, 4, "Red Score: 4     [ -1 : 0 ]   Blue Score: 4"},
    };
    BITMAP* const expected = create_bitmap(800, 20);
    for (const Case& c : cases) {
        game.world.matchClock = c.clock;
        game.world.redScore = c.red;
        game.world.blueScore = c.blue;
        view.draw(game, own);
        clear_to_color(expected, paint('G'));
        textprintf_ex(expected, font, 401, 4, paint('Z'), -1, "%s", c.text);
        textprintf_ex(expected, font, 400, 3, paint('W'), -1, "%s", c.text);
        int differing = 0;
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                differing += getpixel(expected, x, y) != getpixel(buffer, x, y);
            }
        }
        EXPECT_EQ(0, differing) << c.text;
    }
    destroy_bitmap(expected);
}

// A team's looks put its frames on its side alone, and its names in the score line, which ends inside
// the frame however long they are; a short match's clock shows fifteen minutes over it.
TEST_F(FrameTest, TeamLooksDressTheirSideAndNameBothInTheScoreLine) {
    greenPitch();
    BITMAP* kit[kFrameCount];
    for (int k = 0; k < kFrameCount; ++k) {
        put(view.blueSprites[k], solidPicture(kFrameW, kFrameH, 'C'));
        put(view.redSprites[k], solidPicture(kFrameW, kFrameH, 'A'));
        kit[k] = solidPicture(kFrameW, kFrameH, 'B');
    }
    standAt(0, 0, 0);
    standAt(10, 0, 0);
    own.sides.redFrames = kit;
    for (const auto& [last, seen] : {std::pair{10, 'B'}, std::pair{0, 'C'}}) {
        own.drawList.order[kDrawEntries - 2] = 10 - last;
        own.drawList.order[kDrawEntries - 1] = last;
        view.draw(game, own);
        EXPECT_EQ(seen, letterAt(buffer, 400, 290)) << "player " << last << " drawn last";
    }
    struct Case {
        const char* red;
        const char* blue;
        int x;
        const char* text;
    };
    const Case cases[] = {
        {"Fern Hollow", "Reds", 400, "Fern Hollow: 2     [ 14 : 59 ]   Reds: 1"},
        {"Harrowgate Mill", "Bracken Fold", 376, "Harrowgate Mill: 2     [ 14 : 59 ]   Bracken Fold: 1"},
    };
    game.world.settings.lengthTicks = 6000;
    game.world.matchClock = 5999;
    game.world.redScore = 2;
    game.world.blueScore = 1;
    BITMAP* const expected = create_bitmap(800, 20);
    for (const Case& c : cases) {
        own.sides.redName = c.red;
        own.sides.blueName = c.blue;
        view.draw(game, own);
        clear_to_color(expected, paint('G'));
        textprintf_ex(expected, font, c.x + 1, 4, paint('Z'), -1, "%s", c.text);
        textprintf_ex(expected, font, c.x, 3, paint('W'), -1, "%s", c.text);
        int differing = 0;
        for (int y = 0; y < expected->h; ++y) {
            for (int x = 0; x < expected->w; ++x) {
                differing += getpixel(expected, x, y) != getpixel(buffer, x, y);
            }
        }
        EXPECT_EQ(0, differing) << c.text;
    }
    destroy_bitmap(expected);
    for (BITMAP* frame : kit) {
        destroy_bitmap(frame);
    }
}

// Everything the drawing may read, as numbers.
static std::vector<double> simulationState(const Game& game) {
    std::vector<double> s = {double(screenNumber(game)), double(game.keyboardPlayer), double(game.joystickPlayer),
                             game.prevBallPos.x, game.prevBallPos.y};
    const World& w = game.world;
    s.insert(s.end(), {w.ballPos.x, w.ballPos.y, w.ballPos.z, double(w.ballAngle), double(w.passTarget),
                       double(w.redScore), double(w.blueScore), double(w.matchClock), double(w.ballOwner)});
    for (const Player& p : game.players) {
        s.insert(s.end(), {p.pos.x, p.pos.y, p.pos.z, double(p.heading), double(p.action),
                           double(p.actionTicks), p.target.x, p.homeSpot.x});
    }
    for (const Keeper* k : {&game.redKeeper, &game.blueKeeper}) {
        s.insert(s.end(), {k->pos.x, k->pos.y, k->target.x});
    }
    return s;
}

TEST_F(FrameTest, DrawingChangesNothingInTheMatch) {
    greenPitch();
    for (int i = 0; i < kPlayerCount; ++i) {
        standAt(i, i * 60.0 - 600.0, i * 25.0 - 240.0);
        game.players[i].heading = static_cast<float>(i * 19 - 180);
        game.players[i].action = i % 5;
        game.players[i].actionTicks = i % 8;
    }
    game.world.ballPos.y = 30;
    game.world.passTarget = 3;
    game.keyboardPlayer = 15;
    game.joystickPlayer = 5;
    own.camera.position.x = 123.5;
    for (int k = 0; k < kDrawSlots; ++k) {
        own.drawList.order[k] = k % 23 - 3;
        own.drawList.depth[k] = static_cast<float>(k);
    }
    for (const int state : {0, -1, 1, 4, 10, 11}) {  // play, quitting, the menu, the result screens
        setFromNumbers(state, game.keyboardPlayer, &game);
        const std::vector<double> before = simulationState(game);
        view.draw(game, own);
        EXPECT_EQ(before, simulationState(game)) << state;
    }
}
