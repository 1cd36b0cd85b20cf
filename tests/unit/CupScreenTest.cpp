// CupScreenTest: the cup screen without a window: a new cup started, a round played through the match mode, resumed after a restart, a damaged file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "ScreenFixtures.h"
#include "cup/CupFile.h"
#include "input/GameKeys.h"
#include "modes/CupMatch.h"
#include "modes/CupScreen.h"
#include "render/PictureLayout.h"
#include "teams/Teams.h"

namespace {

// Longer than a three-minute match with its golden goal and its instant replays.
constexpr int kLongestCupMatchTicks = 40000;

// Drives the cup screen as the game would, by step() with made-up key presses and next() for what
// it asks for, and reads the outcome from its lines, its cup and the cup file in a folder of the
// test's own. The settings are changed in SetUp, after app was built from them, so the tests count
// on app showing the later values.
class CupScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The team a new cup offers first; the first test expects 3 and moves on from there.
        settings.redTeam = 3;
        // The tick limit above is meant for three-minute matches, so a longer length here needs a
        // higher limit.
        settings.matchTicks = ticksOfMinutes(3);
        settings.difficulty = Level::Hard;
        frame = create_bitmap(kFrameWidth, kFrameHeight);
    }
    void TearDown() override { destroy_bitmap(frame); }

    // Does not create the kickabout folder; a test that writes the file directly has to make it
    // first.
    std::string path() const { return folder.path + "/kickabout/cup.cfg"; }

    // Plays the opened match with nothing pressed to its result (its instant replays name no screen),
    // then Escape back to the cup screen.
    static void playToTheResult(Mode& match) {
        // "0" is the running match and an empty name an instant replay, so the loop ends at the
        // first other screen or at the tick limit.
        for (int tick = 0; tick < kLongestCupMatchTicks && (match.screen() == "0" || match.screen().empty()); ++tick) {
            match.step(Devices());
            ASSERT_EQ(match.next().kind, Next::Kind::Stay);
        }
        // A match that ran into the limit still shows "0" or nothing and fails here. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(match.screen() == "10" || match.screen() == "11") << match.screen();
        match.step(pressing(kQuitKey));
        ASSERT_EQ(match.next().kind, Next::Kind::Back);
    }

    // Looks at each line by itself, so a phrase the screen spreads over two lines is not found.
    static bool anyLineHas(const CupScreen& screen, const std::string& part) {
        for (const std::string& line : screen.lines()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are built in this order, and app takes settings and assets.view, so both must stay
    // declared before it.
    ConfigFolder folder{"kickabout-cup-screen"};
    BITMAP* frame = nullptr;
    LoadedAssets assets;
    Settings settings;
    AppContext app{settings, assets.view, [](double, bool, std::string*) { return false; }};
};

}  // namespace

// Nothing is pressed during the match, so the test does not lay down who wins: it compares the cup
// with the score that came out and accepts both ways on.
TEST_F(CupScreenTest, ARoundPlayedThroughTheMatchIsKeptAndGoesOnAfterARestart) {
    int tie = -1;
    {
        CupScreen screen(app, path(), 77, "");
        EXPECT_EQ(screen.screen(), "cup new");
        EXPECT_EQ(screen.chosenTeam(), 3) << "Options' red team first";
        screen.step(pressing(kOptionOnKey));
        screen.step(pressing(kOptionOnKey));
        // Two steps on and one back: 3, 4, 5, 4.
        screen.step(pressing(kOptionBackKey));
        EXPECT_EQ(screen.chosenTeam(), 4);
        EXPECT_TRUE(anyLineHas(screen, "Each match 3 minutes, the computer hard"));
        screen.step(pressing(kChooseKey));
        ASSERT_NE(screen.cup(), nullptr);
        EXPECT_EQ(screen.screen(), "cup");
        EXPECT_EQ(readCupFile(path()).cup, *screen.cup()) << "the new cup is written at once";
        // Noted now because playerTie gives the tie still to be played, which is another one, or
        // none, after this match.
        tie = playerTie(*screen.cup());
        const int opponent = screen.cup()->ties[tie].away;
        EXPECT_TRUE(anyLineHas(screen, std::string("Next: the Quarter-final, ") + kTeams[4].name + " against " +
                                           kTeams[opponent].name));

        screen.step(pressing(kChooseKey));
        Next opened = screen.next();
        ASSERT_EQ(opened.kind, Next::Kind::Open);
        // opened owns the mode; this pointer is only good while opened lives. The cast gives null
        // if some other mode was opened.
        const auto* match = dynamic_cast<const CupMatch*>(opened.mode.get());
        ASSERT_NE(match, nullptr);
        EXPECT_EQ(match->game().world.settings.lengthTicks, ticksOfMinutes(3));
        EXPECT_EQ(match->game().world.settings.blueLevel, Level::Hard) << "the computer's side";
        EXPECT_EQ(match->game().world.settings.redLevel, Level::Hard) << "played as normal while steered";
        playToTheResult(*opened.mode);
        // The result is in the cup as soon as the match is over, before resume() is called on the
        // screen.
        const Tie& played = screen.cup()->ties[tie];
        ASSERT_TRUE(played.played);
        EXPECT_EQ(played.homeGoals, match->game().world.redScore);
        EXPECT_EQ(played.awayGoals, match->game().world.blueScore);
        screen.resume();
        screen.draw(frame);
    }
    // The game started again: the same cup, the played round kept.
    CupScreen again(app, path(), 1, "");
    // This screen gets 1 where the first got 77, yet must show the same cup: the file decides, not
    // a new draw.
    ASSERT_NE(again.cup(), nullptr);
    EXPECT_TRUE(again.cup()->ties[tie].played);
    EXPECT_EQ(again.cup()->playerTeam, 4);
    EXPECT_EQ(*again.cup(), readCupFile(path()).cup);
    // playerTie is negative once the player's team is out, so a next tie must exist exactly when
    // team 4 won the quarter-final.
    const bool goesOn = playerTie(*again.cup()) >= 0;
    EXPECT_EQ(goesOn, again.cup()->ties[tie].winner() == 4);
    EXPECT_TRUE(anyLineHas(again, goesOn ? "Next: the Semi-final" : "are out: beaten in the Quarter-final"));
}

TEST_F(CupScreenTest, PInTheMatchPausesAndEscapeLeavesTheTieToBePlayed) {
    CupScreen screen(app, path(), 5, "");
    screen.step(pressing(kChooseKey));
    // The first press starts a cup with the team on offer, the second opens its first match.
    screen.step(pressing(kChooseKey));
    Next opened = screen.next();
    ASSERT_EQ(opened.kind, Next::Kind::Open);
    for (int tick = 0; tick < 100; ++tick) {
        opened.mode->step(Devices());
    }
    // P stands the match still, as in any match; Escape leaves even a paused one.
    const auto* match = dynamic_cast<const CupMatch*>(opened.mode.get());
    opened.mode->step(pressing(kPauseKey));
    // Read after the step that pauses, so that only the two steps that follow are measured.
    const int clock = match->game().world.matchClock;
    opened.mode->step(Devices());
    opened.mode->step(Devices());
    EXPECT_EQ(match->game().world.matchClock, clock);
    opened.mode->step(pressing(kPauseKey));
    opened.mode->step(Devices());
    EXPECT_LT(match->game().world.matchClock, clock) << "P again goes on";
    opened.mode->step(pressing(kQuitKey));
    EXPECT_EQ(opened.mode->next().kind, Next::Kind::Back);
    // Still the first round with its tie unplayed: leaving a match early counts neither as a
    // defeat nor as a result.
    EXPECT_EQ(roundOf(playerTie(*screen.cup())), 0);
    EXPECT_FALSE(screen.cup()->ties[playerTie(*screen.cup())].played);
    screen.step(pressing(kQuitKey));
    EXPECT_EQ(screen.next().kind, Next::Kind::Back);
}

TEST_F(CupScreenTest, ADamagedFileIsNamedKeptBesideAndANewCupOffered) {
    // An ofstream creates no folders, so without this the damaged file would not be written and
    // the screen would find none.
    std::system(("mkdir -p '" + folder.path + "/kickabout'").c_str());
    std::ofstream(path()) << "kickabout cup 1\nteam 3\nseed x\n";
    CupScreen screen(app, path(), 9, "");
    EXPECT_EQ(screen.screen(), "cup new");
    EXPECT_TRUE(anyLineHas(screen, path() + " is damaged (line 3: no seed of the draw); kept as " + path() +
                                       ".damaged: a new cup is offered"));
    std::ifstream kept(path() + ".damaged");
    EXPECT_TRUE(kept.good());
    screen.step(pressing(kChooseKey));
    ASSERT_NE(screen.cup(), nullptr);
    // The new cup takes over the usual path, and it reads back as a cup to go on with.
    EXPECT_EQ(readCupFile(path()).kind, CupRead::Kind::Resumed);
    screen.draw(frame);
}

TEST_F(CupScreenTest, AWonCupShowsTheWinnersAndEnterOffersANewOne) {
    Cup won = newCup(6, 3);
    // Each 3-1 win brings the next tie until none is left, which leaves the cup won; a losing
    // score would end the loop as well, but with the team knocked out.
    while (playerTie(won) >= 0) {
        recordPlayerResult(&won, playerTie(won), 3, 1);
    }
    std::string error;
    // Must come before the screen is built, as the screen takes up the cup it finds in the file.
    ASSERT_TRUE(writeCupFile(path(), won, &error)) << error;
    CupScreen screen(app, path(), 9, "");
    EXPECT_EQ(screen.screen(), "cup won");
    EXPECT_FALSE(screen.step(Devices()).started(SoundWhistle)) << "cheered as the final is won, not on each visit";
    screen.resume();  // as after the final
    const TickEvents cheered = screen.step(Devices());
    EXPECT_TRUE(cheered.started(SoundGoal) && cheered.started(SoundWhistle));
    EXPECT_FALSE(screen.step(Devices()).started(SoundWhistle)) << "once";
    EXPECT_TRUE(anyLineHas(screen, "Won the final 3-1 against"));
    screen.draw(frame);
    screen.step(pressing(kChooseKey));
    EXPECT_EQ(screen.screen(), "cup new");
    // The new cup starts from the winning team 6, not from the 3 in the settings.
    EXPECT_EQ(screen.chosenTeam(), 6);
}
