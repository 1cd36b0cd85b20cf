// A goal as today's presentation tells it: the banner, the instant replay, the whistles and the result's
// story, with the match itself the same tick for tick as without them, and classic showing none of it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "render/GameFrame.h"
#include "modes/PlayMode.h"
#include "app/ScreenName.h"
#include "match/MatchState.h"
#include "moments/InstantReplay.h"
#include "moments/MatchMoments.h"
#include "moments/MatchStory.h"

namespace {

constexpr int kComputerMatchItem = 4;
// Longer than any match with its golden goal and its instant replays.
constexpr int kLongestRunTicks = 60000;
// The designed result picture, centred in the frame.
constexpr int kResultLeft = 140;
constexpr int kResultTop = 185;
constexpr int kResultRight = 660;
constexpr int kResultBottom = 415;

// What one run of a computer match from the menu showed and did, tick by tick.
struct MatchRun {
    std::vector<uint64_t> matchTicks;      // the state's checksum after each tick that ran the match
    std::vector<uint64_t> firstReplay;     // the checksum of each state the first instant replay showed
    int firstGoalTick = -1;                // index in matchTicks of the first goal's tick
    int firstReplayAfter = -1;             // the match ticks run when the first instant replay began
    std::vector<int> bannerTicks;          // the match ticks after which a banner was shown
    std::vector<int> whistleTicks;         // the match ticks whose sounds had the whistle
    int replays = 0;                       // instant replays begun
    int goals = 0;
    std::string record;                    // --record's file, byte for byte
};

class GoalShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kickabout-goalshow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        frame = create_bitmap(kFrameWidth, kFrameHeight);
        designed = create_bitmap(kFrameWidth, kFrameHeight);
    }
    void TearDown() override {
        destroy_bitmap(frame);
        destroy_bitmap(designed);
        std::system(("rm -rf '" + folder + "'").c_str());
    }

    // Down to the computer match and Enter; today that opens the before-match screen, whose Enter kicks off.
    static void startComputerMatch(PlayMode& play) {
        while (play.game().menuCursor != kComputerMatchItem) {
            play.step(devicesWith({KEY_DOWN}));
            play.step(Devices());
        }
        play.step(devicesWith({KEY_ENTER}));
        Next opened = play.next();
        if (opened.kind == Next::Kind::Open) {
            ASSERT_EQ(opened.mode->screen(), "before match");
            opened.mode->step(devicesWith({KEY_ENTER}));
            ASSERT_EQ(opened.mode->next().kind, Next::Kind::Back);
            play.step(Devices());
        }
        ASSERT_EQ(play.game().screen, Screen::Playing);
    }

    static bool onResult(const PlayMode& play) {
        return play.game().screen == Screen::RedWins || play.game().screen == Screen::BlueWins;
    }

    // A computer match from the menu to its result screen, nothing pressed, every instant replay watched
    // to its end; `lastTicks` stops it after that many match ticks.
    MatchRun playMatch(const Settings& chosen, int lastTicks = kLongestRunTicks) {
        settings = chosen;
        const std::string path = folder + "/match.kickabout-replay";
        MatchRun run;
        {
            PlayMode play(app, path);
            startComputerMatch(play);
            for (int step = 0; step < kLongestRunTicks && !onResult(play) &&
                               static_cast<int>(run.matchTicks.size()) < lastTicks; ++step) {
                const bool replaying = play.goalShow().replaying();
                const int scoreBefore = play.game().world.redScore + play.game().world.blueScore;
                const TickEvents events = play.step(Devices());
                if (replaying) {
                    if (run.replays == 1 && play.goalShow().replaying()) {
                        MatchState shown = play.goalShow().replayed();
                        run.firstReplay.push_back(stateChecksum(shown));
                    }
                    continue;
                }
                MatchState state = play.game();
                run.matchTicks.push_back(stateChecksum(state));
                const int tick = static_cast<int>(run.matchTicks.size()) - 1;
                if (state.world.redScore + state.world.blueScore > scoreBefore) {
                    run.goals += 1;
                    if (run.firstGoalTick < 0) {
                        run.firstGoalTick = tick;
                    }
                }
                if (play.goalShow().replaying()) {
                    run.replays += 1;
                    if (run.replays == 1) {
                        run.firstReplayAfter = tick;
                        MatchState shown = play.goalShow().replayed();
                        run.firstReplay.push_back(stateChecksum(shown));
                    }
                } else if (play.goalShow().bannerShown()) {
                    run.bannerTicks.push_back(tick);
                }
                if (events.started(SoundWhistle)) {
                    run.whistleTicks.push_back(tick);
                }
            }
            play.close();
        }
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        run.record = bytes.str();
        return run;
    }

    static Settings chosen(bool classic, bool replays) {
        Settings s;
        s.classic = classic;
        s.instantReplays = replays;
        return s;
    }

    // Pixels that differ between the two frames inside the rectangle.
    static int differing(BITMAP* a, BITMAP* b, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                count += getpixel(a, x, y) != getpixel(b, x, y) ? 1 : 0;
            }
        }
        return count;
    }

    std::string folder;
    BITMAP* frame = nullptr;
    BITMAP* designed = nullptr;
    LoadedAssets assets;
    Settings settings;
    AppContext app{settings, assets.view, [](double, bool, std::string*) { return false; }};
};

// The instant replays stand the match still: with them, without them and in classic the match runs the
// same states tick for tick and records the same replay file; each goal's replay shows the match's own
// states of the seconds before the goal, oldest first, from the tick after the banner's last.
TEST_F(GoalShowTest, InstantReplaysLeaveTheMatchAndItsRecordingAsTheyAre) {
    const MatchRun today = playMatch(chosen(false, true));
    const MatchRun noReplays = playMatch(chosen(false, false));
    const MatchRun classic = playMatch(chosen(true, true));
    ASSERT_GT(today.goals, 0);
    EXPECT_EQ(today.replays, today.goals) << "one instant replay for each goal";
    EXPECT_EQ(noReplays.replays, 0);
    EXPECT_EQ(classic.replays, 0);
    EXPECT_EQ(today.matchTicks, classic.matchTicks);
    EXPECT_EQ(noReplays.matchTicks, classic.matchTicks);
    ASSERT_FALSE(classic.record.empty());
    EXPECT_EQ(today.record, classic.record);
    EXPECT_EQ(noReplays.record, classic.record);

    const int goal = today.firstGoalTick;
    ASSERT_GE(goal, kInstantReplayTicks);
    EXPECT_EQ(today.firstReplayAfter, goal + kBannerTicks) << "the banner's ticks, then the replay";
    const std::vector<uint64_t> before(today.matchTicks.begin() + goal - kInstantReplayTicks,
                                       today.matchTicks.begin() + goal);
    ASSERT_EQ(today.firstReplay.size(), before.size() + kInstantReplayHoldTicks);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), today.firstReplay.begin()));
    EXPECT_EQ(today.firstReplay.back(), before.back()) << "the last state held";
}

// The banner over the play for its ticks from the goal's own, and the whistle at each kickoff and at
// full time: today's with or without replays; classic has neither.
TEST_F(GoalShowTest, BannerAndWhistlesAreTodaysOnly) {
    const struct {
        bool classic, replays;
    } cases[] = {{false, true}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classic ? "classic" : c.replays ? "today" : "today without replays");
        const MatchRun run = playMatch(chosen(c.classic, c.replays));
        ASSERT_GT(run.goals, 0);
        if (c.classic) {
            EXPECT_TRUE(run.bannerTicks.empty());
            EXPECT_TRUE(run.whistleTicks.empty());
            continue;
        }
        ASSERT_EQ(static_cast<int>(run.bannerTicks.size()), run.goals * kBannerTicks);
        EXPECT_EQ(run.bannerTicks.front(), run.firstGoalTick);
        EXPECT_EQ(run.bannerTicks[kBannerTicks - 1], run.firstGoalTick + kBannerTicks - 1);
        // The first kickoff lets the players go on its 150th tick; one whistle after each goal; full time.
        ASSERT_EQ(static_cast<int>(run.whistleTicks.size()), 1 + run.goals + 1);
        EXPECT_EQ(run.whistleTicks.front(), kKickoffTicks - 1);
        EXPECT_EQ(run.whistleTicks[1], run.firstGoalTick + kKickoffTicks);
        EXPECT_EQ(run.whistleTicks.back(), static_cast<int>(run.matchTicks.size()) - 1);
    }
}

// Any key or button skips the instant replay at once, and the match goes on from where it stood on the
// next tick; Escape skips it and leaves the match, M and F11 do not skip.
TEST_F(GoalShowTest, AnyKeyOrButtonSkipsTheInstantReplay) {
    Devices button;
    button.buttonPressed[2] = button.buttonHeld[2] = true;
    const struct {
        const char* what;
        Devices skip;
        const char* screenAfter;
    } cases[] = {{"space", devicesWith({KEY_SPACE}), "0"}, {"a button", button, "0"},
                 {"escape", devicesWith({KEY_ESC}), "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayMode play(app, "");
        startComputerMatch(play);
        for (int step = 0; step < kLongestRunTicks && !play.goalShow().replaying(); ++step) {
            play.step(Devices());
        }
        ASSERT_TRUE(play.goalShow().replaying());
        EXPECT_EQ(play.screen(), "") << "no screen of its own: the event log says screen 0 again after it";
        MatchState stood = play.game();
        const uint64_t still = stateChecksum(stood);
        play.step(devicesWith({KEY_M, KEY_F11}));
        ASSERT_TRUE(play.goalShow().replaying());
        play.step(c.skip);
        EXPECT_FALSE(play.goalShow().replaying());
        EXPECT_EQ(play.screen(), c.screenAfter);
        if (std::string(c.screenAfter) == "0") {
            stood = play.game();
            EXPECT_EQ(stateChecksum(stood), still) << "the skipping tick runs no match tick";
            play.step(Devices());
            stood = play.game();
            EXPECT_NE(stateChecksum(stood), still);
        }
    }
}

// Today's play frame has the score line on a dark band; the result screen keeps the designed picture and
// tells the score, the goals, the figures and the keys beneath it; R there watches the match again.
// Classic draws the designed frames and R does nothing.
TEST_F(GoalShowTest, TodaysFramesAddToTheDesignedOnesAndClassicIsTheDesigned) {
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "today");
        settings = chosen(classic, true);
        PlayMode play(app, "");
        startComputerMatch(play);
        for (int step = 0; step < 10; ++step) {
            play.step(Devices());
        }
        play.draw(frame);
        drawGameFrame(assets.view, play.game(), designed);
        const int scoreBand = differing(frame, designed, 0, 0, kFrameWidth, 16);
        EXPECT_EQ(scoreBand > 0, !classic);
        EXPECT_EQ(differing(frame, designed, 0, 16, kFrameWidth, kFrameHeight), 0);
        for (int step = 0; step < kLongestRunTicks && !onResult(play); ++step) {
            play.step(Devices());
        }
        ASSERT_TRUE(onResult(play));
        play.step(Devices());
        play.draw(frame);
        drawGameFrame(assets.view, play.game(), designed);
        EXPECT_EQ(differing(frame, designed, kResultLeft, kResultTop, kResultRight, kResultBottom), 0);
        EXPECT_EQ(differing(frame, designed, 0, kResultBottom, kFrameWidth, kFrameHeight) > 0, !classic);
        play.step(devicesWith({KEY_R}));
        const Next next = play.next();
        EXPECT_EQ(next.kind, classic ? Next::Kind::Stay : Next::Kind::Open);
        if (!classic) {
            EXPECT_EQ(next.mode->screen(), "0") << "the viewer at the match's kickoff";
        }
    }
}

// A golden goal ends the match on its own tick: the result screen comes at once, and the goal's replay
// plays over it after the banner's time, then the result screen stays; no kickoff whistle follows it.
TEST_F(GoalShowTest, AGoalThatEndsTheMatchIsReplayedOverTheResultScreen) {
    PlayMode play(app, "");
    startComputerMatch(play);
    for (int step = 0; step < 400; ++step) {
        play.step(Devices());
    }
    play.game().world.matchClock = -1;  // full time passed with the score level: the next goal wins
    int steps = 0;
    while (steps < kLongestRunTicks && !onResult(play)) {
        play.step(Devices());
        ++steps;
    }
    ASSERT_TRUE(onResult(play));
    EXPECT_TRUE(play.goalShow().bannerShown()) << "counted, though the result screen is drawn";
    int untilReplay = 0;
    while (untilReplay < kBannerTicks && !play.goalShow().replaying()) {
        play.step(Devices());
        ++untilReplay;
    }
    EXPECT_EQ(untilReplay, kBannerTicks) << "the replay from the tick after the banner's last, as in play";
    ASSERT_TRUE(play.goalShow().replaying());
    int whistles = 0;
    for (int step = 0; step < 2 * kInstantReplayTicks && play.goalShow().replaying(); ++step) {
        whistles += play.step(Devices()).soundStarts[SoundWhistle];
    }
    EXPECT_FALSE(play.goalShow().replaying());
    EXPECT_EQ(whistles, 0);
    EXPECT_TRUE(onResult(play));
    EXPECT_EQ(play.screen(), screenName(play.game()));
}

// Moments by the game before a tick and after it.
TEST(MatchMomentsTest, GoalsKickoffsAndFullTimeAreToldByWhatTheTickChanged) {
    const struct {
        const char* what;
        Screen before, after;
        int redBefore, blueBefore, countdownBefore;
        int red, blue, countdown;
        int goalTeam;
        bool kickoff, fullTime;
    } cases[] = {
        {"play goes on", Screen::Playing, Screen::Playing, 1, 0, 0, 1, 0, 0, 0, false, false},
        {"red scores", Screen::Playing, Screen::Playing, 1, 0, 0, 2, 0, kKickoffTicks, kRedTeam, false, false},
        {"blue scores", Screen::Playing, Screen::Playing, 0, 0, 0, 0, 1, kKickoffTicks, kBlueTeam, false, false},
        {"the walk", Screen::Playing, Screen::Playing, 0, 0, 40, 0, 0, 39, 0, false, false},
        {"players let go", Screen::Playing, Screen::Playing, 0, 0, 1, 0, 0, 0, 0, true, false},
        {"full time", Screen::Playing, Screen::RedWins, 1, 0, 0, 1, 0, 0, 0, false, true},
        {"golden goal", Screen::Playing, Screen::BlueWins, 2, 2, 0, 2, 3, kKickoffTicks, kBlueTeam, false, true},
        {"a new match", Screen::Menu, Screen::Playing, 3, 1, 0, 0, 0, kKickoffTicks, 0, false, false},
        {"result screen", Screen::RedWins, Screen::RedWins, 1, 0, 0, 1, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MomentMarks before;
        before.screen = c.before;
        before.redScore = c.redBefore;
        before.blueScore = c.blueBefore;
        before.kickoffCountdown = c.countdownBefore;
        Game after;
        after.screen = c.after;
        after.world.redScore = c.red;
        after.world.blueScore = c.blue;
        after.world.kickoffCountdown = c.countdown;
        const Moments moments = momentsOf(before, after);
        EXPECT_EQ(moments.goalTeam, c.goalTeam);
        EXPECT_EQ(moments.kickoff, c.kickoff);
        EXPECT_EQ(moments.fullTime, c.fullTime);
    }
}

// The story keeps each goal's side and shown clock, counts a kick at a shot's speed beside a player who wished
// to shoot as his side's shot (a pass is none), and shares possession in whole percent adding to 100.
TEST(MatchStoryTest, GoalsShotsAndPossessionAreGatheredTickByTick) {
    MatchStory story;
    EXPECT_EQ(story.possessionPercent(kRedTeam), 50);
    Game game;
    Moments goal;
    goal.goalTeam = kBlueTeam;
    game.world.matchClock = 16180;
    story.afterTick(goal, game);
    ASSERT_EQ(story.goals().size(), 1u);
    EXPECT_EQ(story.goals()[0].team, kBlueTeam);
    EXPECT_EQ(story.goals()[0].clock, 16180);
    // In a three-minute match the clock is kept as the score line shows it, fifteen minutes over the match.
    game.world.settings.lengthTicks = ticksOfMinutes(3);
    game.world.matchClock = 5393;
    story.afterTick(goal, game);
    ASSERT_EQ(story.goals().size(), 2u);
    EXPECT_EQ(story.goals()[1].clock, 16179);

    const struct {
        const char* what;
        double speed;
        bool wished, kicked;
        int shooter;
    } kicks[] = {{"a shot", kShotSpeed, true, true, kRedTeam},
                 {"a pass", 8.0, true, true, 0},
                 {"no wish", kShotSpeed, false, true, 0},
                 {"no kick heard", kShotSpeed, true, false, 0}};
    for (const auto& k : kicks) {
        SCOPED_TRACE(k.what);
        Game kicked;
        Player& red = kicked.players[kFirstRed];
        red.pos.x = kicked.world.ballPos.x + 5.0;
        red.pos.y = kicked.world.ballPos.y;
        red.wantsShoot = k.wished;
        kicked.world.ballVelX = static_cast<float>(k.speed * 0.6);
        kicked.world.ballVelY = static_cast<float>(k.speed * 0.8);
        kicked.world.events.soundStarts[SoundKick] = k.kicked ? 1 : 0;
        EXPECT_EQ(shootingTeam(kicked), k.shooter);
    }

    Game owned;
    for (int tick = 0; tick < 3; ++tick) {
        owned.world.ballOwner = tick < 2 ? kFirstRed + 4 : kFirstBlue + 1;
        story.afterTick(Moments(), owned);
    }
    owned.world.ballOwner = -1;
    story.afterTick(Moments(), owned);
    EXPECT_EQ(story.possessionPercent(kRedTeam), 67);
    EXPECT_EQ(story.possessionPercent(kBlueTeam), 33);
    story.begin();
    EXPECT_TRUE(story.goals().empty());
}

// The ring keeps the last kInstantReplayTicks states, shows them oldest first, holds the last one while
// the goal's sound plays, and then ends.
TEST(InstantReplayTest, ShowsTheLastKeptStatesOldestFirstThenHoldsTheLast) {
    InstantReplay replay;
    EXPECT_FALSE(replay.start()) << "nothing kept";
    Game state;
    const int kept = kInstantReplayTicks + 34;
    for (int tick = 0; tick < kept; ++tick) {
        state.world.matchClock = tick;
        replay.keep(state);
    }
    EXPECT_EQ(replay.kept(), kInstantReplayTicks);
    ASSERT_TRUE(replay.start());
    std::vector<int> shown = {replay.shown().world.matchClock};
    int goalSounds = 0;
    for (int step = 0; step < 2 * kInstantReplayTicks && replay.showing(); ++step) {
        goalSounds += replay.advance().soundStarts[SoundGoal];
        if (replay.showing()) {
            shown.push_back(replay.shown().world.matchClock);
        }
    }
    EXPECT_FALSE(replay.showing());
    EXPECT_EQ(goalSounds, 1);
    ASSERT_EQ(static_cast<int>(shown.size()), kInstantReplayTicks + kInstantReplayHoldTicks);
    for (int k = 0; k < kInstantReplayTicks; ++k) {
        EXPECT_EQ(shown[k], kept - kInstantReplayTicks + k);
    }
    EXPECT_EQ(shown.back(), kept - 1);
}

}  // namespace
