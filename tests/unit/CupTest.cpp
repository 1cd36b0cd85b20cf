// CupTest: the draw, the rounds that follow the player's results, the cup's text, and its file kept across starts.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "cup/Cup.h"
#include "cup/CupFile.h"
#include "teams/Teams.h"
#include "ScopedEnvironment.h"

namespace {

// Plays the player's ties with these scores for the player (goals for, against) until the cup ends.
Cup played(int team, unsigned seed, const std::vector<std::pair<int, int>>& scores) {
    // `playerTie` is asked afresh for each score, because a recorded win moves the player on to
    // another tie. A list longer than the cup fails here, as `playerTie` gives -1 once the cup has
    // ended. The checks are EXPECT since ASSERT cannot be used in a function that returns a value.
    Cup cup = newCup(team, seed);
    for (const auto& [mine, theirs] : scores) {
        const int tie = playerTie(cup);
        EXPECT_GE(tie, 0);
        EXPECT_TRUE(recordPlayerResult(&cup, tie, mine, theirs));
    }
    return cup;
}

// A file that cannot be opened reads as an empty string.
std::string textOfFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Cup, DrawsEightDifferentTeamsWithThePlayerAtHomeForEverySeed) {
    for (unsigned seed = 1; seed < 200; ++seed) {
        // The remainder walks the player's team through the numbers from 0 to kTeamCount - 1 as
        // the seed rises.
        const int team = static_cast<int>(seed % kTeamCount);
        const Cup cup = newCup(team, seed);
        std::set<int> drawn;
        for (int tie = 0; tie < 4; ++tie) {
            drawn.insert(cup.ties[tie].home);
            drawn.insert(cup.ties[tie].away);
            // Never away, yet among the drawn teams as checked below: together these put the
            // player at home.
            EXPECT_NE(team, cup.ties[tie].away);
            EXPECT_FALSE(cup.ties[tie].played);
        }
        // Four ties of two sides give 8 entries, and a set drops repeats, so 8 means no team was
        // drawn twice.
        EXPECT_EQ(8u, drawn.size());
        EXPECT_TRUE(drawn.count(team));
        // The set is sorted, so these are its lowest and highest team numbers.
        EXPECT_TRUE(isTeam(*drawn.begin()) && isTeam(*drawn.rbegin()));
        EXPECT_EQ(0, roundOf(playerTie(cup)));
    }
    // The seed decides the draw.
    EXPECT_EQ(newCup(3, 7), newCup(3, 7));
    EXPECT_FALSE(newCup(3, 7) == newCup(3, 8));
}

TEST(Cup, EachWinTakesThePlayerToTheNextRoundAgainstAWinnerUntilTheFinalIsWon) {
    Cup cup = newCup(2, 42);
    for (int round = 0; round < kCupRounds; ++round) {
        const int tie = playerTie(cup);
        // ASSERT, because `tie` indexes `cup.ties` next, and -1 would read outside it.
        ASSERT_EQ(round, roundOf(tie));
        EXPECT_EQ(2, cup.ties[tie].home);
        EXPECT_FALSE(playerWon(cup));
        ASSERT_TRUE(recordPlayerResult(&cup, tie, 2, 1));
        // Every tie of the round is decided, never level, and the next round is between its winners.
        for (int k = 0; k < kCupTies; ++k) {
            if (roundOf(k) == round) {
                EXPECT_TRUE(cup.ties[k].played);
                EXPECT_NE(cup.ties[k].homeGoals, cup.ties[k].awayGoals);
            }
        }
    }
    // Tie 4 is fed by ties 0 and 1. If the player (team 2) won tie 0, his opponent in tie 4 must
    // be the winner of tie 1, and the other way round. If he came through the other half, both
    // sides of the comparison fall to the home team of tie 4 and the winner of tie 0.
    EXPECT_EQ(cup.ties[4].home == 2 ? cup.ties[4].away : cup.ties[4].home,
              cup.ties[0].winner() == 2 ? cup.ties[1].winner() : cup.ties[0].winner());
    EXPECT_TRUE(playerWon(cup));
    EXPECT_FALSE(playerOut(cup));
    EXPECT_EQ(-1, playerTie(cup));
}

TEST(Cup, ALossEndsThePlayersCupAndTheRestIsDecidedAtOnce) {
    // The first round is won 3-0 and the second lost 0-1, so the player never reaches the final.
    const Cup cup = played(5, 9, {{3, 0}, {0, 1}});
    EXPECT_TRUE(playerOut(cup));
    EXPECT_FALSE(playerWon(cup));
    EXPECT_EQ(-1, playerTie(cup));
    // Tie 6 is the final. Nobody recorded a score for it, so the call that took the player's loss
    // must have decided it too.
    EXPECT_TRUE(cup.ties[6].played);
    EXPECT_NE(5, cup.ties[6].home);
    EXPECT_NE(5, cup.ties[6].away);
}

TEST(Cup, RefusesResultsThatCannotBe) {
    Cup cup = newCup(0, 1);
    const Cup before = cup;
    const int tie = playerTie(cup);
    // The remainder keeps this within the first round: the player's tie 3 would give 0, never his
    // own tie.
    const int otherTie = (tie + 1) % 4;
    EXPECT_FALSE(recordPlayerResult(&cup, tie, 1, 1));       // level: a golden goal decides a match
    EXPECT_FALSE(recordPlayerResult(&cup, tie, -1, 0));
    EXPECT_FALSE(recordPlayerResult(&cup, otherTie, 1, 0));  // not the player's tie
    EXPECT_FALSE(recordPlayerResult(&cup, 6, 1, 0));         // the final before its time
    EXPECT_FALSE(recordPlayerResult(&cup, -1, 1, 0));
    // One comparison after all the refusals shows that none of them changed the cup, not even in
    // part.
    EXPECT_EQ(before, cup);
}

TEST(Cup, TextReadsBackAsTheSameCupAtEveryStage) {
    // The stages are a fresh draw, one win, two wins, the cup won, and a loss in the first tie.
    for (const Cup& cup : {newCup(4, 11), played(4, 11, {{1, 0}}), played(4, 11, {{1, 0}, {4, 3}}),
                           played(4, 11, {{1, 0}, {4, 3}, {2, 0}}), played(4, 11, {{0, 2}})}) {
        Cup read;
        std::string error;
        ASSERT_TRUE(cupOfText(cupText(cup), &read, &error)) << error;
        EXPECT_EQ(cup, read);
    }
}

TEST(Cup, DamagedTextIsRefusedWithTheLineNamed) {
    const std::string good = cupText(played(1, 5, {{2, 1}}));
    // Works on a copy, so each case below carries a single damage. Only the first occurrence of
    // `from` is replaced.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return text.replace(at, from.size(), to);
    };
    std::string firstTie = good.substr(good.find("tie "));
    firstTie = firstTie.substr(0, firstTie.find('\n'));
    // `said` is only a part of the expected message.
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {"", "line 1"},
        {replaced("kickabout cup 1", "kickabout cup 2"), "line 1: not a cup"},
        {replaced("team 1", "team 10"), "line 2"},
        {replaced("team 1", "team x"), "line 2"},
        {replaced("seed 5", "seed -5"), "line 3"},
        {replaced("seed 5", "seed 99999999999"), "line 3"},
        {replaced(firstTie, firstTie + " 7"), "line 4"},
        {replaced(firstTie, "tie 1 1 2 2"), "line 4"},
        {good.substr(0, good.find("tie ")), "ends early"},
        {good + "tie 1 2\n", "more than a cup"},
        // Well formed, yet not what the draw gives: another seed, another result of the computers.
        {replaced("seed 5", "seed 6"), "do not follow"},
        {replaced("team 1", "team 2"), "do not follow"},
    };
    for (const auto& c : cases) {
        Cup read;
        std::string error;
        EXPECT_FALSE(cupOfText(c.text, &read, &error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(c.said)) << error;
    }
}

class CupFileTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        // A writable array, since `mkdtemp` puts the name it chose over the X's in place.
        char pattern[] = "/tmp/kickabout-cup-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
};

TEST_F(CupFileTest, IsInTheDataFolder) {
    {
        // The inner block ends this setting before the same variable is set again below.
        ScopedEnvironment data("XDG_DATA_HOME", "/data");
        EXPECT_EQ("/data/kickabout/cup.cfg", cupFilePath());
    }
    // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
    ScopedEnvironment relative("XDG_DATA_HOME", "relative");
    ScopedEnvironment home("HOME", "/home/p");
    EXPECT_EQ("/home/p/.local/share/kickabout/cup.cfg", cupFilePath());
    ScopedEnvironment noHome("HOME", nullptr);
    EXPECT_EQ("", cupFilePath());
}

TEST_F(CupFileTest, ACupWrittenIsResumedAfterARestartAndWrittenOverByTheNextResult) {
    // Points the data folder at the test's own temporary one, so the cup file of whoever runs the
    // tests is left alone.
    ScopedEnvironment data("XDG_DATA_HOME", folder.c_str());
    const std::string path = cupFilePath();
    EXPECT_EQ(CupRead::Kind::None, readCupFile(path).kind);
    const Cup cup = played(7, 123, {{2, 0}});
    std::string error;
    ASSERT_TRUE(writeCupFile(path, cup, &error)) << error;  // makes the folder kickabout/
    const CupRead read = readCupFile(path);
    ASSERT_EQ(CupRead::Kind::Resumed, read.kind) << read.problem;
    EXPECT_EQ(cup, read.cup);
    // Rounds count from 0, so one win leaves the player in round 1.
    EXPECT_EQ(1, roundOf(playerTie(read.cup)));
    // The next round's result written over it.
    Cup next = read.cup;
    ASSERT_TRUE(recordPlayerResult(&next, playerTie(next), 1, 0));
    ASSERT_TRUE(writeCupFile(path, next, &error)) << error;
    // Equality also shows that the old text was replaced: anything left after the cup would be
    // refused as damage.
    EXPECT_EQ(next, readCupFile(path).cup);
}

TEST_F(CupFileTest, ADamagedFileIsNamedAndKeptBesideUnderAFreeName) {
    const std::string path = folder + "/cup.cfg";
    const std::string damaged = "kickabout cup 1\nteam 99\n";
    // The second pass finds the first pass's copy still there, so its own must take the name
    // ending in -2.
    for (const char* kept : {"/cup.cfg.damaged", "/cup.cfg.damaged-2"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(path) << damaged;
        const CupRead read = readCupFile(path);
        EXPECT_EQ(CupRead::Kind::Damaged, read.kind);
        EXPECT_NE(std::string::npos, read.problem.find(path + " is damaged (line 2")) << read.problem;
        EXPECT_NE(std::string::npos, read.problem.find(folder + kept)) << read.problem;
        EXPECT_EQ(damaged, textOfFile(folder + kept));
        // Reading a damaged file moves it aside, so a second read finds nothing at the path.
        EXPECT_EQ(CupRead::Kind::None, readCupFile(path).kind);  // a new cup can go in its place
    }
}

TEST_F(CupFileTest, AHugeFileOrAFolderIsDamagedWithoutBeingRead) {
    const std::string path = folder + "/cup.cfg";
    std::ofstream(path) << std::string(1 << 20, 'x');
    EXPECT_NE(std::string::npos, readCupFile(path).problem.find("larger than"));
    // This can succeed only because the read above moved the huge file (1 << 20 = 1048576 bytes)
    // out of the way.
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    EXPECT_NE(std::string::npos, readCupFile(path).problem.find("not a file"));
}

TEST_F(CupFileTest, AFileInTheWayOfTheFolderIsNamedWhenWriting) {
    // A plain file now holds the name that the folder needs, so the folder cannot be made.
    std::ofstream(folder + "/kickabout") << "in the way";
    std::string error;
    EXPECT_FALSE(writeCupFile(folder + "/kickabout/cup.cfg", newCup(0, 1), &error));
    EXPECT_EQ("cannot write " + folder + "/kickabout/cup.cfg: Not a directory", error);
}
