// Match flow tests: the menu, Escape, the start of a match, the kickoff sequence, and full time.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "SimHarness.h"

using Held = std::initializer_list<bool TickInput::*>;

// An input with exactly these of its own fields held.
static TickInput holding(Held held) {
    // Starts from a default input and sets the listed fields through their member pointers; an
    // empty list leaves the defaults.
    TickInput input;
    for (bool TickInput::*const field : held) {
        input.*field = true;
    }
    return input;
}

// These point to fields of TickInput and are not values themselves, so a list such as {kUp, kDown}
// names the fields that holding() sets.
constexpr bool TickInput::*kUp = &TickInput::menuUp;
constexpr bool TickInput::*kDown = &TickInput::menuDown;
constexpr bool TickInput::*kEnter = &TickInput::menuEnter;
constexpr bool TickInput::*kEscape = &TickInput::escape;

// Drives one game through update() alone, a tick at a time, and reaches into its fields to set up
// a state that would take many ticks to play to.
class MatchFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = freshGame();
        world = &game->world;
    }

    // One update with exactly these held.
    void tick(Held held = {}) { game->update(holding(held)); }

    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // harness's function.
    void startMatch(int item) { ::startMatch(*game, item); }

    void playTicks(int count) {
        for (int i = 0; i < count; ++i) {
            tick();
        }
    }

    Game* game = nullptr;
    // Points into `game`, so it shows the current match's world after each new start without being
    // fetched again.
    World* world = nullptr;
};

TEST_F(MatchFlowTest, ArrowsMoveTheHighlightOncePerPressWithinOneToFive) {
    tick({kDown});
    EXPECT_EQ(screenNumber(*game), 1) << "the first menu tick after start-up ignores the arrows";
    // A tick with the arrows up, so that the next Down counts as a new press. The three held ticks
    // that follow move the highlight once, from 1 to 2.
    tick();
    for (int held = 0; held < 3; ++held) {
        tick({kDown});
    }
    EXPECT_EQ(screenNumber(*game), 2);
    // The second 5 is a further press on the last item, which stays there instead of wrapping
    // round to 1.
    for (const int expected : {3, 4, 5, 5}) {
        tick();
        tick({kDown});
        EXPECT_EQ(screenNumber(*game), expected);
    }
    tick();
    // On item 5 a Down alone would stay as well, so what this shows is that the Up, which would
    // give 4, is cancelled.
    tick({kUp, kDown});
    EXPECT_EQ(screenNumber(*game), 5) << "up and down together cancel";
    for (const int expected : {4, 3, 2, 1, 1}) {
        tick();
        tick({kUp});
        EXPECT_EQ(screenNumber(*game), expected);
    }
}

TEST_F(MatchFlowTest, EscapeLeadsToTheQuitItemFromEveryState) {
    // To a screen as its number: 0 play, 1 to 5 the menu's items, -1 quitting, 10 and 11 the results.
    const struct {
        Screen from;
        Held keys;
        int to;
    } cases[] = {
        {Screen::Playing, {kEscape}, 5},
        {Screen::RedWins, {kEscape}, 5},
        {Screen::BlueWins, {kEscape}, 5},
        {Screen::Menu, {kEscape}, 5},
        {Screen::Menu, {kEscape, kUp}, 4},  // Escape first, then the menu tick reads the arrow
        {Screen::Playing, {kEscape, kEnter}, -1},
        {Screen::RedWins, {kEnter}, 10},
        {Screen::Quit, {}, 1},
        {Screen::Quit, {kDown}, 1},  // quitting left the cursor above the first item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from));
        // The cases share one game, so each sets the screen, the cursor and the latch anew.
        // Starting from item 2, a result of 5 can't be left over from the case before. Escape with
        // Enter during play goes to item 5 and chooses it in the same tick, which gives -1.
        game->screen = c.from;
        game->menuCursor = 2;
        // Released, so an arrow held in this single tick counts as a press: Escape with Up goes
        // from 2 to 5 and then to 4.
        game->menuArrows = MenuArrows::Released;
        tick(c.keys);
        EXPECT_EQ(screenNumber(*game), c.to);
    }
}

TEST_F(MatchFlowTest, AResultScreenChangesNothing) {
    startMatch(4);
    playTicks(3);
    game->screen = Screen::BlueWins;
    // Taken after three ticks of play, so the clock is already running; were the match still going
    // on, five more ticks would lower it by 5.
    const int clock = world->matchClock;
    const double ballY = world->ballPos.y;
    const double keeperX = game->redKeeper.pos.x;
    playTicks(5);
    EXPECT_EQ(game->screen, Screen::BlueWins);
    EXPECT_EQ(world->matchClock, clock);
    EXPECT_EQ(world->ballPos.y, ballY);
    EXPECT_EQ(game->redKeeper.pos.x, keeperX);
}

TEST_F(MatchFlowTest, EnterChoosesWhoSteersAndStartsAFreshMatch) {
    const struct {
        int item;
        // Indexes into the players, with -1 for nobody: the keyboard steers 15 and the joystick 5,
        // and item 4 leaves both out.
        int keyboardPlayer, joystickPlayer;
    } cases[] = {{1, 15, -1}, {2, -1, 5}, {3, 15, 5}, {4, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Leaves traces of an earlier match, a score, a nearly spent clock, a moved player and a
        // moved keeper, so the checks below fail if the start forgets to reset one of them.
        world->redScore = 3;
        world->matchClock = 12;
        game->players[7].pos.x = 0.0;
        game->redKeeper.pos.y = 40.0;
        startMatch(c.item);
        EXPECT_EQ(game->screen, Screen::Playing);
        EXPECT_EQ(game->keyboardPlayer, c.keyboardPlayer);
        EXPECT_EQ(game->joystickPlayer, c.joystickPlayer);
        EXPECT_EQ(world->redScore, 0);
        EXPECT_EQ(world->matchClock, kMatchTicks);
        EXPECT_EQ(world->kickoffCountdown, kKickoffTicks);
        EXPECT_EQ(game->players[7].pos.x, 632.0);
        EXPECT_EQ(game->redKeeper.pos.y, 0.0);
        tick();
        for (int i = 0; i < kPlayerCount; ++i) {
            // Checked after a tick of the match. With -1 no index matches, so item 4 expects the
            // computer to control every player.
            EXPECT_EQ(game->players[i].aiControlled, i != c.keyboardPlayer && i != c.joystickPlayer) << i;
        }
        game->leaveToMenu();
    }
    startMatch(5);
    EXPECT_EQ(game->screen, Screen::Quit);
}

TEST_F(MatchFlowTest, KickoffParksTheBallThenHoldsEveryoneOnTheSpotsThenPlays) {
    startMatch(4);
    tick();
    // The countdown starts at 150 and this tick has taken one off. The match clock runs during the
    // kickoff too.
    EXPECT_EQ(world->kickoffCountdown, 149);
    EXPECT_EQ(world->ballPos.x, 0.0);
    EXPECT_EQ(world->ballPos.y, 900.0);
    EXPECT_EQ(world->matchClock, kMatchTicks - 1);
    // 149 less 99 is 50, the last count at which the ball is still parked at y 900.
    playTicks(99);
    EXPECT_EQ(world->kickoffCountdown, 50);
    EXPECT_EQ(world->ballPos.y, 900.0);
    // Moves and turns one player, so that the next tick has something to put back; at 49 the ball
    // goes to the centre and the players to their spots.
    game->players[3].pos.x = 40.0;
    game->players[3].heading = 33.0f;

    tick();
    EXPECT_EQ(world->kickoffCountdown, 49);
    EXPECT_EQ(world->ballPos.x, 0.0);
    EXPECT_EQ(world->ballPos.y, 0.0);
    EXPECT_EQ(game->players[3].pos.x, 147.0);
    EXPECT_EQ(game->players[3].pos.y, 210.0);
    EXPECT_EQ(game->players[3].heading, 0.0f);
    EXPECT_EQ(game->players[15].pos.x, -170.0);

    playTicks(49);
    EXPECT_EQ(world->kickoffCountdown, 0);
    // At 0 the home spot is still the kickoff one; the next tick, the first one in play, changes
    // it to the spot for play.
    EXPECT_EQ(game->players[0].homeSpot.x, 147.0);
    tick();
    // 1 + 99 + 1 + 49 + 1 ticks since the start make 151.
    EXPECT_EQ(world->matchClock, kMatchTicks - 151);
    EXPECT_EQ(game->players[0].homeSpot.x, -277.0);
    EXPECT_EQ(game->players[10].homeSpot.x, 277.0);
}

TEST_F(MatchFlowTest, AtFullTimeTheSideAheadWinsAndALevelMatchWaitsForAGoal) {
    // The level case must stay last: the goal after the loop is scored in its match, which is
    // still being played at 2:2.
    const struct {
        int red, blue;
        Screen screen;
    } cases[] = {{1, 0, Screen::RedWins}, {0, 2, Screen::BlueWins}, {2, 2, Screen::Playing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << ":" << c.blue);
        startMatch(4);
        // Skips the kickoff, which would otherwise park the ball and hold the players.
        world->kickoffCountdown = 0;
        world->ballPos.x = 0.0;
        world->ballPos.y = 0.0;
        world->redScore = c.red;
        world->blueScore = c.blue;
        world->matchClock = 1;
        tick();
        EXPECT_EQ(game->screen, Screen::Playing) << "the clock reaches 0, not below";
        // The result is decided on the tick that takes the clock from 0 to -1, not on the one that
        // brings it to 0.
        world->matchClock = 0;
        tick();
        EXPECT_EQ(world->matchClock, -1);
        EXPECT_EQ(game->screen, c.screen);
    }
    // Just short of the line and moving 5 to the right, the ball crosses it within the tick. Red
    // scores at positive x, which makes it 3:2.
    world->ballPos.x = 699.0;
    world->ballPos.y = 0.0;
    world->ballVelX = 5.0f;
    world->ballVelY = 0.0f;
    tick();
    EXPECT_EQ(world->redScore, 3);
    EXPECT_EQ(game->screen, Screen::RedWins);
}

// A level match goes on past full time until the next goal, by either side and however late: that goal,
// scored over the line as any other, ends it at its tick with the scorer the winner.
TEST_F(MatchFlowTest, AGoldenGoalByEitherSideEndsALevelMatchHoweverLateItComes) {
    const struct {
        int level;
        int clock;  // past full time when the goal comes
        bool red;   // who scores
    } cases[] = {{0, -1, true}, {0, -1, false}, {2, -40, false}, {2, -40, true}, {1, -6000, false}, {5, -30000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << ":" << c.level << " at clock " << c.clock
                                        << (c.red ? ", red scores" : ", blue scores"));
        startMatch(4);
        world->kickoffCountdown = 0;
        world->redScore = c.level;
        world->blueScore = c.level;
        // Two ticks follow, one level and one with the goal. For -40 the clock starts at -39,
        // reads -40 after the level tick and -41 after the goal.
        world->matchClock = c.clock + 1;
        world->ballPos.x = 0.0;
        world->ballPos.y = 0.0;
        tick();
        ASSERT_EQ(game->screen, Screen::Playing) << "level: play goes on";
        // The ball is placed only after the level tick, so the goal falls on the second one; the
        // sign of x and of the speed picks the scorer.
        world->ballPos.x = c.red ? 699.0 : -699.0;
        world->ballPos.y = 0.0;
        world->ballVelX = c.red ? 5.0f : -5.0f;
        world->ballVelY = 0.0f;
        world->kickoffCountdown = 0;
        tick();
        EXPECT_EQ(world->matchClock, c.clock - 1);
        EXPECT_EQ(world->redScore, c.level + (c.red ? 1 : 0));
        EXPECT_EQ(world->blueScore, c.level + (c.red ? 0 : 1));
        EXPECT_EQ(game->screen, c.red ? Screen::RedWins : Screen::BlueWins);
    }
}

// The screen and the keyboard's player as the event log and the trace number them: on the menu the
// keyboard's column is the arrows' latch once they are read (1 up, 0 held), as it has always printed.
TEST_F(MatchFlowTest, TheScreensAndTheArrowsLatchKeepTheirNumbers) {
    EXPECT_EQ(screenNumber(*game), 1);
    EXPECT_EQ(shownKeyboardPlayer(*game), -1) << "nothing read yet";
    tick({kDown});
    // The column goes from -1, nothing read, to 0 with the arrow held and to 1 once it is up. In a
    // match it is the keyboard's player instead, 15 for item 3.
    EXPECT_EQ(shownKeyboardPlayer(*game), 0);
    tick();
    EXPECT_EQ(shownKeyboardPlayer(*game), 1);
    startMatch(3);
    EXPECT_EQ(screenNumber(*game), 0);
    EXPECT_EQ(shownKeyboardPlayer(*game), 15);
    tick({kEscape});
    EXPECT_EQ(screenNumber(*game), 5);
    EXPECT_EQ(shownKeyboardPlayer(*game), 1);
    // Each screen number is paired with each keyboard number and must come back unchanged from a
    // new Game, even for pairs such as the menu with 15.
    for (const int number : {-1, 0, 1, 2, 3, 4, 5, 10, 11}) {
        for (const int keyboard : {-1, 0, 1, 15}) {
            Game other;
            ASSERT_TRUE(setFromNumbers(number, keyboard, &other));
            EXPECT_EQ(screenNumber(other), number) << keyboard;
            EXPECT_EQ(shownKeyboardPlayer(other), keyboard) << number;
        }
    }
    // Numbers that name no screen are refused: one below -1, two in the gap between the menu's 5
    // and the results' 10, and one above 11.
    for (const int number : {-2, 6, 9, 12}) {
        EXPECT_FALSE(setFromNumbers(number, -1, game)) << number;
    }
}
