// The match state as a value: saved and restored into any game, checksummed, encoded, and checked when read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "Trace.h"
#include "match/MatchState.h"
#include "match/Reach.h"

namespace {

// Drives whole matches with one scripted input and checks that the match state behaves as a plain
// value. The input is a pure function of the tick number, so two games that hold equal states and
// are fed the same ticks must stay equal. The tests compare them by trace lines, by checksum or by
// drawn pixels. States are also encoded, damaged in one place and decoded again, to show that the
// decoder accepts what a match can reach and names its reason when it refuses.
constexpr int kTwoHumans = 3;

// Both humans and the mouse busy: runs, passes, shots, switches, a dropped ball and a moved home spot.
TickInput busyInput(int tick) {
    TickInput input;
    // The phase changes every 30 ticks and repeats after 180. At tick 70 it is 2, where red runs
    // right and blue runs left at once; at tick 130 it is 4, where red runs up while blue still
    // goes left.
    const int phase = tick / 30 % 6;
    input.red.right = phase < 3;
    input.red.up = phase == 4;
    // The button periods are different primes, so presses drift against each other and against the
    // 180-tick run cycle instead of repeating one pattern.
    input.red.pass = tick % 97 == 0;
    input.red.shoot = tick % 131 == 0;
    input.red.switchPlayer = tick % 211 == 0;
    input.blue.left = phase > 1;
    input.blue.down = phase == 5;
    input.blue.pass = tick % 89 == 0;
    input.blue.shoot = tick % 113 == 0;
    input.blue.switchPlayer = tick % 157 == 0;
    input.menuUp = input.red.up;
    // The left button is held for five ticks while the pointer moves one pixel a tick, x going
    // from 300 to 304. The right button below comes for a single tick, and the two never fall on
    // the same one.
    if (tick % 400 < 5) {
        input.mouseLeft = true;
        input.pointerX = 300 + tick % 400;
        input.pointerY = 320;
    }
    if (tick % 500 == 250) {
        input.mouseRight = true;
        input.pointerX = 420;
        input.pointerY = 260;
    }
    return input;
}

// Plays ticks from `from` to `from + count - 1` and returns one trace line for each. The tick
// number picks the input, so a caller that continues a match must pass the tick after the last one
// played.
std::vector<std::string> playLines(Game& game, int from, int count) {
    std::vector<std::string> lines;
    for (int tick = from; tick < from + count; ++tick) {
        game.update(busyInput(tick));
        lines.push_back(traceLine(game, tick));
    }
    return lines;
}

}  // namespace

TEST(MatchStateTest, AStateSavedMidMatchContinuesTheSameInAFreshGameAndInAPlayedOne) {
    Game original;
    startMatch(original, kTwoHumans);
    playLines(original, 1, 1234);
    // Taken before the original plays on, so the lines for ticks 1235 to 3234 are what any game
    // restored from it must repeat.
    const MatchState saved = original;
    const std::vector<std::string> expected = playLines(original, 1235, 2000);

    Game fresh;
    fresh = saved;
    EXPECT_EQ(playLines(fresh, 1235, 2000), expected);

    // This game has another menu item and 700 ticks behind it, so anything the assignment failed
    // to overwrite would show in the checksum or in the later lines.
    Game played;
    startMatch(played, 4);
    playLines(played, 1, 700);
    played = saved;
    EXPECT_EQ(stateChecksum(played), stateChecksum(saved));
    EXPECT_EQ(playLines(played, 1235, 2000), expected);
}

TEST(MatchStateTest, ACopyPlaysOnItsOwnRecordsAndLeavesTheOriginalAlone) {
    Game original;
    startMatch(original, kTwoHumans);
    playLines(original, 1, 600);
    const uint64_t before = stateChecksum(original);
    Game copied(original);
    Game assigned;
    assigned = original;
    // Copy construction and assignment are separate paths, so both are played for the same 300
    // ticks. The original's checksum must not move while they play.
    for (Game* const copy : {&copied, &assigned}) {
        playLines(*copy, 601, 300);
        EXPECT_EQ(stateChecksum(original), before);
        for (const Player& p : copy->players) {
            // The players and keepers reach the world through a pointer. After a copy it must
            // point at the copy's own world, or the copy would play on the original's ball.
            ASSERT_EQ(&copy->world, p.world.get()) << "player " << p.index;
        }
        EXPECT_EQ(&copy->world, copy->redKeeper.world.get());
        EXPECT_EQ(&copy->world, copy->blueKeeper.world.get());
    }
    EXPECT_EQ(stateChecksum(copied), stateChecksum(assigned));
}

TEST(MatchStateTest, TheChecksumFollowsEveryFieldAndSurvivesEncoding) {
    Game game;
    startMatch(game, kTwoHumans);
    playLines(game, 1, 600);
    const MatchState state = game;
    std::vector<uint8_t> bytes;
    encodeState(state, &bytes);
    ASSERT_EQ(bytes.size(), encodedStateSize());
    MatchState decoded;
    std::string problem;
    ASSERT_TRUE(decodeState(bytes.data(), bytes.size(), &decoded, &problem)) << problem;
    EXPECT_EQ(stateChecksum(decoded), stateChecksum(state));
    std::vector<uint8_t> again;
    encodeState(decoded, &again);
    // Encoding the decoded state again must give the same bytes, which catches a field that is
    // written and read differently even if the checksum missed it.
    EXPECT_EQ(again, bytes);

    // Every byte of the layout counts: changing any one changes the checksum.
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> changed = bytes;
        // Only the lowest bit is flipped, to keep the damage small. A flip that the decoder
        // refuses has no state to compare, so just the accepted ones are checked.
        changed[at] ^= 1;
        MatchState other;
        if (decodeState(changed.data(), changed.size(), &other, &problem)) {
            ASSERT_NE(stateChecksum(other), stateChecksum(state)) << "byte " << at;
        }
    }
}

// The digest names the rules: a change to what a tick does, or to the state's layout, changes it,
// and replays and online peers of the old rules are then told so.
TEST(MatchStateTest, TheRulesDigestIsPinned) {
    // Replace this constant only together with a deliberate change of the rules or the layout; a
    // mismatch after any other edit means that play has changed.
    EXPECT_EQ(rulesDigest(), 0xa409e35b51dbd7bdull);
}

// The check's bounds hold everything the rules and the pointer do: a whole busy match, with the ball and
// player 0's home spot put as far out as a pointer reaches now and then, passes it at every tick.
TEST(MatchStateTest, EveryStateOfABusyMatchWithTheFarthestPointerIsPlausible) {
    Game game;
    startMatch(game, kTwoHumans);
    std::string problem;
    // Ends when the match leaves the playing screen, or 600 ticks past the designed length at the
    // latest.
    for (int tick = 1; tick <= kMatchTicks + 600 && game.screen == Screen::Playing; ++tick) {
        TickInput input = busyInput(tick);
        // For forty ticks in each thousand the buttons alternate, left on even ticks and right on
        // odd ones. The signs of x and y repeat together with the buttons every 30 ticks, so both
        // buttons meet all four corners of the pointer's reach in each full window.
        if (tick % 1000 < 40) {
            input.mouseLeft = tick % 2 == 0;
            input.mouseRight = !input.mouseLeft;
            input.pointerX = tick % 3 == 0 ? kPointerReach : -kPointerReach;
            input.pointerY = tick % 5 == 0 ? kPointerReach : -kPointerReach;
        }
        game.update(input);
        ASSERT_TRUE(isPlausibleState(game, &problem)) << "tick " << tick << ": " << problem;
    }
}

TEST(MatchStateTest, AStateNoMatchCanBeInIsRefusedWithTheReason) {
    Game game;
    startMatch(game, kTwoHumans);
    playLines(game, 1, 300);
    const MatchState good = game;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the NaN is handed in as
        // the second argument.
        void (*spoil)(MatchState&, double);
        const char* reason;
    } cases[] = {
        {"screen 7", [](MatchState& s, double) { s.screen = static_cast<Screen>(7); }, "game state"},
        {"menu cursor 6", [](MatchState& s, double) { s.menuCursor = 6; }, "game state"},
        {"arrows 3", [](MatchState& s, double) { s.menuArrows = static_cast<MenuArrows>(3); }, "arrows"},
        {"owner 20", [](MatchState& s, double) { s.world.ballOwner = 20; }, "owner"},
        {"target -1", [](MatchState& s, double) { s.world.passTarget = -1; }, "pass target"},
        {"keyboard on blue in play", [](MatchState& s, double) { s.keyboardPlayer = 3; }, "keyboard"},
        {"joystick on red", [](MatchState& s, double) { s.joystickPlayer = 12; }, "joystick"},
        {"action 5", [](MatchState& s, double) { s.players[3].action = 5; }, "action"},
        {"team 3", [](MatchState& s, double) { s.players[3].team = 3; }, "team"},
        {"ball x NaN", [](MatchState& s, double n) { s.world.ballPos.x = n; }, "finite"},
        {"heading infinite", [](MatchState& s, double) { s.players[0].heading = INFINITY; }, "finite"},
        {"random rear", [](MatchState& s, double) { s.world.random.rear = 31; }, "random"},
        {"red keeper far below", [](MatchState& s, double) { s.redKeeper.pos.y = 1e200; }, "keeper"},
        {"blue keeper's target far out", [](MatchState& s, double) { s.blueKeeper.target.x = -1e6; }, "keeper"},
        {"player far beyond an end line", [](MatchState& s, double) { s.players[4].pos.x = 1e200; }, "player"},
        {"player's last spot far out", [](MatchState& s, double) { s.players[4].prevPos.y = -1200; }, "player"},
        {"home spot beyond the pointer", [](MatchState& s, double) { s.players[0].homeSpot.x = 1e12; }, "player"},
        {"ball beyond the pointer", [](MatchState& s, double) { s.world.ballPos.y = -1e200; }, "ball"},
        {"ball's last place beyond", [](MatchState& s, double) { s.prevBallPos.x = 1e15; }, "ball"},
        {"ball faster than a kick", [](MatchState& s, double) { s.world.ballVelX = 1e30f; }, "faster"},
        {"player's step", [](MatchState& s, double) { s.players[2].moveY = 500.0f; }, "step"},
        {"player's heading", [](MatchState& s, double) { s.players[2].heading = -1e9f; }, "heading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good state and spoils one field, so the refusal can come from
        // that field alone. Encoding writes the bad value as it is; the check happens on decoding.
        MatchState spoilt = good;
        c.spoil(spoilt, nan);
        std::vector<uint8_t> bytes;
        encodeState(spoilt, &bytes);
        MatchState read;
        std::string problem;
        EXPECT_FALSE(decodeState(bytes.data(), bytes.size(), &read, &problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
    std::vector<uint8_t> bytes;
    encodeState(good, &bytes);
    MatchState read;
    std::string problem;
    EXPECT_FALSE(decodeState(bytes.data(), bytes.size() - 1, &read, &problem));
    EXPECT_NE(problem.find("bytes"), std::string::npos) << problem;
    // Player 0's aiControlled: past the game's five ints and its vector, the world's and the generator's
    // fields, his four vectors, his heading and his team.
    const size_t aiFlag = 5 * 4 + 24 + 20 * 4 + 24 + 4 * 9 + 33 * 4 + 4 * 24 + 4 + 4;
    // The sum above comes to byte 420. This makes sure the offset still lands on the flag before
    // it is spoilt; a field added ahead of it in the layout needs the sum changed too.
    ASSERT_EQ(bytes[aiFlag], good.players[0].aiControlled ? 1 : 0);
    bytes[aiFlag] = 2;
    EXPECT_FALSE(decodeState(bytes.data(), bytes.size(), &read, &problem));
    EXPECT_NE(problem.find("neither 0 nor 1"), std::string::npos) << problem;
}

// Rolled back eight ticks after every tick and run again, a match draws the very frames it drew before.
TEST(MatchStateTest, RolledBackTicksDrawTheSameFrames) {
    Game plain;
    Game rolled;
    const LoadedAssets assets;
    ASSERT_TRUE(assets.missing().empty()) << "the tests run from the repository root, beside data/";
    const View& view = assets.view;
    BITMAP* const rolledFrame = create_bitmap(kFrameWidth, kFrameHeight);
    const int n = 8;
    for (Game* game : {&plain, &rolled}) {
        startMatch(*game, kTwoHumans);
    }
    // A ring of nine slots, since the current state and the one eight ticks back must both be
    // held. At tick 20 the state goes into slot 2, and the state of tick 12 comes back from slot 3
    // to run ticks 13 to 20 again.
    std::vector<MatchState> saved(n + 1);
    saved[0] = rolled;
    BITMAP* const frame = view.backBuffer;
    const size_t rowBytes = static_cast<size_t>(frame->w) * sizeof(uint16_t);
    for (int tick = 1; tick <= 600; ++tick) {
        plain.update(busyInput(tick));
        rolled.update(busyInput(tick));
        saved[tick % (n + 1)] = rolled;
        // Before tick 8 there are not eight ticks to undo, so the match goes back to the start,
        // which slot 0 holds until tick 9 overwrites it.
        const int from = tick >= n ? tick - n : 0;
        rolled = saved[from % (n + 1)];
        for (int again = from + 1; again <= tick; ++again) {
            rolled.update(busyInput(again));
        }
        // Rollback happens on every tick, but drawing and comparing only on every twentieth,
        // thirty times in all.
        if (tick % 20 != 0) {
            continue;
        }
        ViewState rolledView;
        rolledView.follow(rolled);
        view.draw(rolled, rolledView);
        // Both games are drawn into the same back buffer, so the first frame must be copied away
        // before the second is drawn over it.
        blit(frame, rolledFrame, 0, 0, 0, 0, frame->w, frame->h);
        ViewState plainView;
        plainView.follow(plain);
        view.draw(plain, plainView);
        for (int y = 0; y < frame->h; ++y) {
            ASSERT_EQ(std::memcmp(frame->line[y], rolledFrame->line[y], rowBytes), 0)
                << "tick " << tick << ", row " << y;
        }
    }
    destroy_bitmap(rolledFrame);
}
