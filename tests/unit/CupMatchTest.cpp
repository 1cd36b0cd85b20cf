// A cup match presented as any match: the banner naming the teams, the instant replay, the whistles, the
// result story with its keys, S's save and R's viewer, in each presentation, its result taken once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DevicesFixture.h"
#include "DrawingFixtures.h"
#include "ScreenFixtures.h"
#include "input/GameKeys.h"
#include "match/MatchState.h"
#include "modes/CupMatch.h"
#include "render/MomentsFrame.h"
#include "replay/ReplayFile.h"
#include "teams/Teams.h"

namespace {

// Longer than a three-minute match with its golden goal and its instant replays.
constexpr int kLongestRunTicks = 40000;
// The tie's teams, and how the large lines and the story's lines call them.
constexpr int kHome = 3;
constexpr int kAway = 5;
constexpr char kHomeName[] = "Fern Hollow";
constexpr char kAwayName[] = "Quillbridge";
constexpr char kHomeWord[] = "FERN HOLLOW";
constexpr char kAwayWord[] = "QUILLBRIDGE";

// What a cup match played with nothing pressed showed and did.
struct CupRun {
    std::vector<uint64_t> matchTicks;  // the state's checksum after each tick that ran the match
    std::vector<std::string> firstGoalWords;  // what the frame said on the first goal's tick
    int goals = 0;
    int bannerTicks = 0;  // match ticks after which a banner showed
    int replays = 0;      // instant replays begun
    int whistles = 0;
    int resultsTaken = 0;
    int takenHome = -1;
    int takenAway = -1;
};

class CupMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.matchTicks = ticksOfMinutes(3);
        settings.difficulty = Level::Hard;
    }

    std::unique_ptr<CupMatch> newMatch(CupRun* run, const std::string& recordPath = "") {
        return std::make_unique<CupMatch>(app, kHome, kAway, recordPath, [run](int home, int away) {
            run->resultsTaken += 1;
            run->takenHome = home;
            run->takenAway = away;
        });
    }

    static std::string wholeFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    static bool onResult(const CupMatch& match) {
        return match.game().screen == Screen::RedWins || match.game().screen == Screen::BlueWins;
    }

    // Steps the match with nothing pressed, every instant replay watched to its end, until its result
    // screen has shown for a tick.
    static void playToTheResult(CupMatch& match, CupRun* run) {
        for (int step = 0; step < kLongestRunTicks && !onResult(match); ++step) {
            const bool replaying = match.goalShow().replaying();
            const int scoreBefore = match.game().world.redScore + match.game().world.blueScore;
            const TickEvents events = match.step(Devices());
            ASSERT_EQ(match.next().kind, Next::Kind::Stay);
            if (replaying) {
                EXPECT_EQ(match.screen(), match.goalShow().replaying() ? "" : "0");
                continue;
            }
            MatchState state = match.game();
            run->matchTicks.push_back(stateChecksum(state));
            if (state.world.redScore + state.world.blueScore > scoreBefore && run->goals++ == 0) {
                run->firstGoalWords = match.shownWords();
            }
            run->replays += match.goalShow().replaying() ? 1 : 0;
            run->bannerTicks += match.goalShow().bannerShown() && !match.goalShow().replaying() ? 1 : 0;
            run->whistles += events.soundStarts[SoundWhistle];
        }
        ASSERT_TRUE(onResult(match));
    }

    CupRun play(bool classic, bool replays) {
        settings.classic = classic;
        settings.instantReplays = replays;
        CupRun run;
        const std::unique_ptr<CupMatch> match = newMatch(&run);
        playToTheResult(*match, &run);
        match->step(Devices());
        return run;
    }

    ConfigFolder folder{"kickabout-cup-match"};
    LoadedAssets assets;
    Settings settings;
    AppContext app{settings, assets.view, [](double, bool, std::string*) { return false; }};
};

// Today the goal's banner names the teams and is followed by its instant replay (unless Options turned
// them off), with a whistle at each kickoff and at full time; classic has none of it. The match is the
// same tick for tick in all three, and its result is handed to the cup once.
TEST_F(CupMatchTest, GoalsAreToldAsInAnyMatchAndTheMatchIsTheSameInEachPresentation) {
    const CupRun today = play(false, true);
    const CupRun noReplays = play(false, false);
    const CupRun classic = play(true, true);
    ASSERT_GT(today.goals, 0) << "the fixture's match must have a goal";
    EXPECT_EQ(today.matchTicks, classic.matchTicks);
    EXPECT_EQ(noReplays.matchTicks, classic.matchTicks);

    const struct {
        const char* what;
        const CupRun& run;
        int replays, bannerTicks, whistles;
    } cases[] = {
        {"today", today, today.goals, today.goals * kBannerTicks, 1 + today.goals + 1},
        {"no instant replays", noReplays, 0, today.goals * kBannerTicks, 1 + today.goals + 1},
        {"classic", classic, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run.replays, c.replays);
        EXPECT_EQ(c.run.bannerTicks, c.bannerTicks);
        EXPECT_EQ(c.run.whistles, c.whistles);
        EXPECT_EQ(c.run.resultsTaken, 1);
        EXPECT_GE(c.run.takenHome, 0);
        EXPECT_NE(c.run.takenHome, c.run.takenAway);
    }
    EXPECT_TRUE(classic.firstGoalWords.empty());
    ASSERT_EQ(today.firstGoalWords.size(), 3u);
    EXPECT_EQ(today.firstGoalWords[0], "GOAL!");
    ASSERT_EQ(std::string(kTeams[kHome].name), kHomeName);
    ASSERT_EQ(std::string(kTeams[kAway].name), kAwayName);
    const std::string home = kHomeWord;
    const std::string away = kAwayWord;
    EXPECT_TRUE(today.firstGoalWords[1] == home + " SCORES" || today.firstGoalWords[1] == away + " SCORES")
        << today.firstGoalWords[1];
    EXPECT_EQ(today.firstGoalWords[2].find(home + " "), 0u) << today.firstGoalWords[2];
    EXPECT_NE(today.firstGoalWords[2].find(" " + away), std::string::npos) << today.firstGoalWords[2];
}

// A key skips the instant replay and the match goes on; the result story names the teams and their
// goals and gives the keys; S saves the match as a replay (the same file --record wrote as it ended),
// R opens it in the viewer, Escape goes back to the cup.
TEST_F(CupMatchTest, TheResultTellsTheMatchSSavesItAndRWatchesItAgain) {
    CupRun run;
    const std::string recordPath = folder.path + "/recorded.kickabout-replay";
    const std::unique_ptr<CupMatch> match = newMatch(&run, recordPath);
    for (int step = 0; step < kLongestRunTicks && !match->goalShow().replaying(); ++step) {
        match->step(Devices());
    }
    ASSERT_TRUE(match->goalShow().replaying());
    EXPECT_EQ(match->screen(), "");
    match->step(devicesWith({KEY_SPACE}));
    EXPECT_FALSE(match->goalShow().replaying());
    EXPECT_EQ(match->screen(), "0");
    ASSERT_NO_FATAL_FAILURE(playToTheResult(*match, &run));
    match->step(Devices());

    const std::vector<std::string> story = match->shownWords();
    ASSERT_EQ(story.size(), 5u);
    const World& world = match->game().world;
    EXPECT_EQ(story[0], std::string(kHomeWord) + " " + std::to_string(world.redScore) + " - " +
                            std::to_string(world.blueScore) + " " + kAwayWord);
    EXPECT_EQ(story[1].find(std::string(kHomeName) + " goals:"), 0u) << story[1];
    EXPECT_EQ(story[2].find(std::string(kAwayName) + " goals:"), 0u) << story[2];
    EXPECT_EQ(story[3].find("Shots "), 0u) << story[3];
    EXPECT_EQ(story[4], "S: save the match   R: watch it again   Esc: back to the cup");

    ScopedEnvironment data("XDG_DATA_HOME", (folder.path + "/data").c_str());
    testing::internal::CaptureStdout();
    match->step(pressing(kSaveKey));
    const std::string said = testing::internal::GetCapturedStdout();
    const std::string replays = folder.path + "/data/kickabout/replays/";
    ASSERT_EQ(said.find("kickabout: Match saved to " + replays), 0u) << said;
    const std::string path = said.substr(said.find(replays), said.find('\n') - said.find(replays));
    Replay saved;
    std::string error;
    ASSERT_TRUE(readReplayFile(path, &saved, &error)) << error;
    EXPECT_EQ(saved.redScore, world.redScore);
    EXPECT_EQ(saved.blueScore, world.blueScore);
    EXPECT_EQ(saved.start.world.settings.lengthTicks, ticksOfMinutes(3));
    EXPECT_EQ(saved.start.world.settings.redTeam, kHome) << "the tie's teams are recorded, for the viewer's kits";
    EXPECT_EQ(saved.start.world.settings.blueTeam, kAway);
    EXPECT_EQ(wholeFile(path), wholeFile(recordPath));

    match->step(pressing(kWatchAgainKey));
    Next watch = match->next();
    ASSERT_EQ(watch.kind, Next::Kind::Open);
    EXPECT_EQ(watch.mode->screen(), "0") << "the viewer at the match's kickoff";
    EXPECT_EQ(match->next().kind, Next::Kind::Stay);
    match->step(pressing(kQuitKey));
    EXPECT_EQ(match->next().kind, Next::Kind::Back);
    EXPECT_EQ(run.resultsTaken, 1) << "the result is taken once, however long the result screen shows";
}

// The designed pair keeps its RED and BLUE; other teams are called by their names.
TEST(MomentsWordsTest, TheDesignedPairIsRedAndBlueAndOtherTeamsAreNamed) {
    SideLooks named;
    named.redName = kHomeName;
    named.blueName = kAwayName;
    const std::string home = kHomeName;
    const std::string away = kAwayName;
    const struct {
        const char* what;
        SideLooks sides;
        std::string scorer, score, redGoals, blueGoals;
    } cases[] = {
        {"designed pair", SideLooks(), "BLUE SCORES", "RED 1 - 2 BLUE", "Red goals:  none", "Blue goals:  "},
        {"teams", named, "QUILLBRIDGE SCORES", "FERN HOLLOW 1 - 2 QUILLBRIDGE", home + " goals:  none",
         away + " goals:  "},
    };
    MatchStory story;
    Moments goal;
    goal.goalTeam = kBlueTeam;
    Game game;
    story.afterTick(goal, game);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GoalBannerLines banner = goalBannerLines({kBlueTeam, 1, 2}, c.sides);
        EXPECT_EQ(banner.scorer, c.scorer);
        EXPECT_EQ(banner.score, c.score);
        const ResultStoryLines lines = resultStoryLines(story, 1, 2, c.sides, false, "menu");
        EXPECT_EQ(lines.score, c.score);
        EXPECT_EQ(lines.redGoals, c.redGoals);
        EXPECT_EQ(lines.blueGoals.find(c.blueGoals), 0u) << lines.blueGoals;
        EXPECT_EQ(lines.keys, "S: save the match   Esc: menu");
    }
}

}  // namespace
