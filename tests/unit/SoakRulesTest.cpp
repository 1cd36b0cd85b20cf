// Soak rules: the soak's checks hold through real play, and each one catches the broken record it guards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "GuardedCanvas.h"
#include "Rules.h"
#include "SimHarness.h"
#include "render/ViewState.h"

// NaN compares false with every number, so a plain "too low or too high" test would let it
// through.
static constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// Stays infinite when narrowed to float, so it serves for both kinds of field.
static constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Keeps together the three things brokenRule looks at: the game, the draw list and the facts of
// the latest tick. playTick advances them in step, and a test may then alter one and ask rule()
// what it finds.
class SoakRulesTest : public ::testing::Test {
protected:
    // Owned by the harness, which keeps its games to the end; it is not deleted here.
    Game* game = nullptr;
    ViewState own;  // the view's draw list, followed after every tick as the soak does
    TickFacts facts;

    // Tests also call this midway to swap in a new match. It leaves own and facts as they were, so
    // play at least one tick before asking for the rules.
    void SetUp() override {
        game = freshGame();
        startMatch(*game, 4);
    }

    // One play tick, with the facts the soak would gather about it.
    void playTick() {
        // The update comes first, so that the draw list follows the positions this tick produced.
        const TickEvents events = game->update(TickInput());
        own.follow(*game);
        facts.playTick = true;
        // Kicks are counted by the kick sounds that the tick started.
        facts.kicks = events.soundStarts[SoundKick];
    }

    // Plays on until a player holds the ball and nobody has kicked it since the ball update; false if
    // nobody does within 5000 ticks.
    bool playUntilHeld() {
        for (int t = 0; t < 5000; ++t) {
            playTick();
            // A negative owner means nobody has the ball. Tests index players with the owner
            // afterwards, so they may go on only when this returned true.
            if (game->world.ballOwner >= 0 && facts.kicks == 0 && game->world.kickoffCountdown == 0) {
                return true;
            }
        }
        return false;
    }

    // Empty while every rule holds, otherwise a text that begins with the broken rule's name.
    std::string rule() const { return brokenRule(*game, own.drawList, facts); }
};

static TickInput holdNothing(int) {
    return TickInput();
}

// Both humans run about, pass, shoot and switch in turn.
static TickInput holdEverythingInTurn(int tick) {
    // Each phase lasts 40 ticks and the eight repeat every 320. At tick 200, 200 / 40 = 5, so red
    // shoots while blue runs down.
    const int phase = tick / 40 % 8;
    TickInput input;
    input.red.up = phase == 0 || phase == 4;
    input.menuUp = input.red.up;
    input.red.right = phase < 3;
    input.red.pass = phase == 3;
    input.red.shoot = phase == 5;
    input.red.switchPlayer = phase == 6;
    input.blue.down = phase > 4;
    input.blue.left = phase < 4;
    input.blue.pass = phase == 2;
    input.blue.shoot = phase == 7;
    input.blue.switchPlayer = phase == 1;
    return input;
}

// Whole matches to full time: after every tick every rule holds and the clock has run one tick.
TEST_F(SoakRulesTest, WholeMatchesKeepEveryRule) {
    const struct {
        const char* name;
        int item;
        TickInput (*hold)(int tick);
    } cases[] = {
        {"computer against computer", 4, holdNothing},
        {"two humans pressing everything in turn", 3, holdEverythingInTurn},
        {"the keyboard's human standing still", 1, holdNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the game from SetUp, so each row begins its own match with its own menu item.
        game = freshGame();
        startMatch(*game, c.item);
        int tick = 1;
        // Leaving the Playing screen is the normal end; the 200 extra ticks only stop a match that
        // would never finish. Counting starts at 1 because the checks run after the update.
        for (; tick <= kMatchTicks + 200 && game->screen == Screen::Playing; ++tick) {
            const TickEvents events = game->update(c.hold(tick));
            own.follow(*game);
            facts.playTick = true;
            facts.kicks = events.soundStarts[SoundKick];
            // Stops at the first broken tick, where the cause is nearest, instead of repeating the
            // failure for the rest of the match.
            ASSERT_EQ("", rule()) << "tick " << tick;
            // After the first tick the clock reads kMatchTicks - 1, and at tick kMatchTicks it
            // reads 0.
            ASSERT_EQ(game->world.matchClock, kMatchTicks - tick);
        }
        EXPECT_GT(tick, kMatchTicks) << "the match ended early";
        // The loop adds one after the final update, so the check above would also pass with the
        // clock at 0. This one requires that play went a tick beyond.
        EXPECT_LT(game->world.matchClock, 0);
    }
}

TEST_F(SoakRulesTest, EachBrokenRecordIsNamed) {
    const struct {
        const char* rule;
        // Some rows index players by the ball's owner, so they need a game in which somebody holds
        // it.
        std::function<void(Game*, DrawList*)> breakIt;
    } cases[] = {
        {"state:", [](Game* g, DrawList*) { g->screen = static_cast<Screen>(7); }},
        {"state:", [](Game* g, DrawList*) { g->screen = static_cast<Screen>(-1); }},
        {"state:", [](Game* g, DrawList*) { g->menuCursor = 0; }},
        {"finite:", [](Game* g, DrawList*) { g->world.ballPos.x = kNotANumber; }},
        {"finite:", [](Game* g, DrawList*) { g->players[3].target.y = kInfinity; }},
        {"finite:", [](Game* g, DrawList*) { g->blueKeeper.kick.x = kNotANumber; }},
        {"finite:", [](Game* g, DrawList*) { g->world.ballVelY = static_cast<float>(kInfinity); }},
        {"finite:", [](Game* g, DrawList*) { g->players[12].heading = static_cast<float>(kNotANumber); }},
        {"finite:", [](Game* g, DrawList*) { g->prevBallPos.x = kNotANumber; }},
        {"finite:", [](Game* g, DrawList*) { g->players[9].moveY = static_cast<float>(kInfinity); }},
        {"ballOwner:", [](Game* g, DrawList*) { g->world.ballOwner = kPlayerCount; }},
        {"ballOwner:", [](Game* g, DrawList*) { g->world.ballOwner = -2; }},
        {"ballOwner:", [](Game* g, DrawList*) { g->players[g->world.ballOwner].prevPos.x += 1.0; }},
        {"ballOwner:", [](Game* g, DrawList*) { g->world.playerAction[g->world.ballOwner] = Fallen; }},
        {"passTarget:", [](Game* g, DrawList*) { g->world.passTarget = -1; }},
        {"passTarget:", [](Game* g, DrawList*) { g->world.passTarget = kPlayerCount; }},
        {"human players:", [](Game* g, DrawList*) { g->keyboardPlayer = 3; }},
        {"human players:", [](Game* g, DrawList*) { g->joystickPlayer = 12; }},
        {"action:", [](Game* g, DrawList*) { g->players[7].action = 5; }},
        {"action:", [](Game* g, DrawList*) { g->players[7].actionTicks = -1; }},
        {"action:", [](Game* g, DrawList*) { g->players[7].action = Kicking, g->players[7].actionTicks = 8; }},
        {"player:", [](Game* g, DrawList*) { g->players[2].pos.x = 761.0; }},
        {"player:", [](Game* g, DrawList*) { g->players[2].pos.y = -311.0; }},
        {"player:", [](Game* g, DrawList*) { g->players[2].heading = 180.01f; }},
        {"player:", [](Game* g, DrawList*) { g->players[2].passTimer = 120; }},
        {"player:", [](Game* g, DrawList*) { g->players[2].shootTimer = -1; }},
        {"draw list:", [](Game*, DrawList* d) { d->order[5] = d->order[6]; }},
        {"draw list:", [](Game*, DrawList* d) { d->order[22] = 20; }},
        {"draw list:", [](Game*, DrawList* d) { std::swap(d->depth[0], d->depth[22]); }},
    };
    ASSERT_TRUE(playUntilHeld()) << "nobody held the ball";
    // Shows that the untouched game passes, so a fault reported below comes from the row's change.
    ASSERT_EQ("", rule());
    for (const auto& c : cases) {
        // A new match for each row, because the damage done by the one before stays in its game.
        SetUp();
        ASSERT_TRUE(playUntilHeld()) << "nobody held the ball";
        // No tick may run between this and the check, as it could overwrite the damaged value.
        c.breakIt(game, &own.drawList);
        // Searching backwards from position 0 can match only at the very start, so the named rule
        // must be the one reported and not merely appear in the text.
        EXPECT_EQ(0u, rule().rfind(c.rule, 0)) << c.rule << " got \"" << rule() << "\"";
    }
}

// A kick may have moved the ball off its owner; outside play the human indices are not checked.
TEST_F(SoakRulesTest, WhatTheTickExplainsIsNoFault) {
    ASSERT_TRUE(playUntilHeld()) << "nobody held the ball";
    game->world.ballPos.x += 16.0;
    // One kick in the facts is enough to excuse the ball's 16 units away from its owner.
    facts.kicks = 1;
    EXPECT_EQ("", rule());
    // The facts and the screen change together, since both say whether this was a tick of play.
    facts.playTick = false;
    game->screen = Screen::Menu;
    game->menuCursor = 2;
    game->keyboardPlayer = 1;
    game->joystickPlayer = 5;
    EXPECT_EQ("", rule());
}

TEST(GuardedCanvas, NoticesAWriteOutsideTheBufferButNotClippedDrawing) {
    GuardedCanvas canvas(80, 60, 4);
    BITMAP* const buffer = canvas.buffer();
    // Allegro clips this to the 80 by 60 bitmap, so it fills the whole buffer and touches nothing
    // around it.
    rectfill(buffer, -100, -100, 500, 500, makecol(200, 10, 10));
    BITMAP* const sprite = create_bitmap(40, 40);
    clear_to_color(sprite, makecol(10, 200, 10));
    draw_sprite(buffer, sprite, -20, 50);
    // Allegro counts 256 steps to a circle, so 64 is a quarter turn. At triple size the sprite is
    // 120 pixels wide, and pinned by its corner to the last pixel it lies mostly outside.
    pivot_scaled_sprite(buffer, sprite, 79, 59, 0, 0, itofix(64), ftofix(3.0));
    destroy_bitmap(sprite);
    EXPECT_TRUE(canvas.intact());
    // A row of the buffer one pixel too long runs into the guard on its right.
    reinterpret_cast<unsigned short*>(buffer->line[10])[80] ^= 1;
    // Columns end at 79, so index 80 is the first one past the row. Flipping a bit changes the
    // guard whatever it held, where storing a fixed value might happen to match it.
    EXPECT_FALSE(canvas.intact());
}
