// Trace tests: the inputs the trace holds, its start from the menu, and the layout of a trace line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "Trace.h"

// These tests cover the trace from input to output: named inputs become a TickInput, startMatch
// takes a new game from the menu into play, and traceLine prints the state as text. The helper
// splits such a line at whitespace, so the tests can compare it field by field.
static std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        fields.push_back(word);
    }
    return fields;
}

TEST(TraceTest, EachNamedInputHoldsItsOwnFieldOfTheTicksInput) {
    // Each row pairs an input with the side it steers and a pointer to the SideInput member it
    // must set, so one loop checks both sides.
    const struct {
        TraceInput input;
        bool blue;
        bool SideInput::*field;
    } cases[] = {
        {InputUp, false, &SideInput::up},         {InputDown, false, &SideInput::down},
        {InputLeft, false, &SideInput::left},     {InputRight, false, &SideInput::right},
        {InputPass, false, &SideInput::pass},     {InputShoot, false, &SideInput::shoot},
        {InputSwitch, false, &SideInput::switchPlayer},
        {InputJoyUp, true, &SideInput::up},       {InputJoyDown, true, &SideInput::down},
        {InputJoyLeft, true, &SideInput::left},   {InputJoyRight, true, &SideInput::right},
        {InputJoyPass, true, &SideInput::pass},   {InputJoyShoot, true, &SideInput::shoot},
        {InputJoySwitch, true, &SideInput::switchPlayer},
    };
    for (const auto& held : cases) {
        SCOPED_TRACE(held.input);
        const TickInput input = tickInputOf(InputSet().set(held.input));
        TickInput expected;
        SideInput& side = held.blue ? expected.blue : expected.red;
        side.*(held.field) = true;
        // The menu reads the arrows that steer red.
        expected.menuUp = expected.red.up;
        expected.menuDown = expected.red.down;
        // Comparing the whole TickInput also catches an input that sets a second field by mistake.
        EXPECT_TRUE(input == expected);
    }
    EXPECT_TRUE(tickInputOf(InputSet()) == TickInput());
}

TEST(TraceTest, StartingChoosesTheItemWithEnterAloneAndPlaysNoTick) {
    for (int item = kFirstTraceItem; item <= kLastTraceItem; ++item) {
        SCOPED_TRACE(item);
        Game* const game = freshGame();
        startMatch(*game, item);
        EXPECT_EQ(game->screen, Screen::Playing);
        // Item 3 seats both humans, so it meets both conditions; items 1 and 2 seat one each, and
        // -1 marks a device without a player.
        EXPECT_EQ(game->keyboardPlayer, item == 1 || item == 3 ? 15 : -1);
        EXPECT_EQ(game->joystickPlayer, item == 2 || item == 3 ? 5 : -1);
        // A full clock shows that no play tick ran while the match was being started.
        EXPECT_EQ(game->world.matchClock, kMatchTicks);
    }
}

TEST(TraceTest, ALineHoldsTheTickTheMatchTheKeepersAndEveryPlayer) {
    Game* const game = freshGame();
    startMatch(*game, 3);
    // One tick runs first, which is why the line shows 17999 on the clock. The values below are
    // set after it, so that play cannot change them before they are printed.
    game->update(TickInput());
    game->world.ballVelX = -1.5f;
    game->world.ballOwner = 12;
    game->redKeeper.pos.x = -650.25;
    game->redKeeper.pos.y = 12.5;
    game->blueKeeper.pos.x = 697.0004;
    // A tiny negative value rounds to zero but keeps its sign, so the expected text is -0.000.
    game->blueKeeper.pos.y = -0.0004;
    game->players[19].pos.x = -632.0;
    // Three decimals round this up to 250.000 rather than cutting it to 249.999.
    game->players[19].pos.y = 249.99951;
    game->players[19].heading = 135.00002f;
    game->players[19].action = Fallen;
    game->players[19].actionTicks = 7;
    const std::vector<std::string> fields = fieldsOf(traceLine(*game, 1));
    ASSERT_EQ(fields.size(), static_cast<size_t>(kTraceFields));
    // The first 18 fields describe the tick, match and keepers; after them each player takes five:
    // x, y, heading, action and action ticks.
    const std::vector<std::string> head(fields.begin(), fields.begin() + 18);
    const std::vector<std::string> expectedHead = {
        "1", "0", "17999", "149", "0.000", "900.000", "-1.500", "0.000", "12",
        "0", "0", "0", "15", "5", "-650.250", "12.500", "697.000", "-0.000"};
    EXPECT_EQ(head, expectedHead);
    const std::vector<std::string> firstPlayer(fields.begin() + 18, fields.begin() + 23);
    EXPECT_EQ(firstPlayer, (std::vector<std::string>{"147.000", "-210.000", "0.000", "0", "0"}));
    const std::vector<std::string> lastPlayer(fields.end() - 5, fields.end());
    EXPECT_EQ(lastPlayer, (std::vector<std::string>{"-632.000", "250.000", "135.000", "4", "7"}));
    // Splitting at whitespace hides doubled spaces, so the raw line is searched for them.
    EXPECT_EQ(traceLine(*game, 1).find("  "), std::string::npos);
}
