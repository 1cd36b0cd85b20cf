// Cup: the draw, the rounds that follow from the results, the computers' ties decided by a seeded draw, and the cup's text.
#include "cup/Cup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "match/Random.h"
#include "teams/Teams.h"

static constexpr char kCupHeader[] = "kickabout cup 1";
static constexpr int kFirstSemiFinal = 4;
static constexpr int kFinal = 6;
// A computers' tie scores 0 to this many goals a side.
static constexpr int kMostDrawnGoals = 4;

bool Cup::operator==(const Cup& other) const {
    if (playerTeam != other.playerTeam || seed != other.seed) {
        return false;
    }
    for (int k = 0; k < kCupTies; ++k) {
        const Tie& a = ties[k];
        const Tie& b = other.ties[k];
        if (a.home != b.home || a.away != b.away || a.homeGoals != b.homeGoals || a.awayGoals != b.awayGoals ||
            a.played != b.played) {
            return false;
        }
    }
    return true;
}

// A number from 0 to count - 1.
static int below(Random* random, int count) {
    return random->next() % count;
}

Cup newCup(int playerTeam, unsigned seed) {
    Cup cup;
    cup.playerTeam = playerTeam;
    cup.seed = seed;
    Random random(seed);
    std::vector<int> others;
    for (int team = 0; team < kTeamCount; ++team) {
        if (team != playerTeam) {
            others.push_back(team);
        }
    }
    // A Fisher-Yates shuffle of the others, the player's team then put in a drawn place among the first seven.
    for (int k = static_cast<int>(others.size()) - 1; k > 0; --k) {
        std::swap(others[static_cast<size_t>(k)], others[static_cast<size_t>(below(&random, k + 1))]);
    }
    std::vector<int> drawn(others.begin(), others.begin() + (kCupTeams - 1));
    drawn.insert(drawn.begin() + below(&random, kCupTeams), playerTeam);
    for (int tie = 0; tie < kCupTeams / 2; ++tie) {
        cup.ties[tie].home = drawn[static_cast<size_t>(2 * tie)];
        cup.ties[tie].away = drawn[static_cast<size_t>(2 * tie + 1)];
    }
    // The player's team is always the home side, so that it plays red.
    for (Tie& tie : cup.ties) {
        if (tie.away == playerTeam) {
            std::swap(tie.home, tie.away);
        }
    }
    return cup;
}

int roundOf(int tie) {
    return tie < kFirstSemiFinal ? 0 : tie < kFinal ? 1 : 2;
}

const char* roundName(int round) {
    static constexpr const char* kNames[kCupRounds] = {"Quarter-final", "Semi-final", "Final"};
    return kNames[std::clamp(round, 0, kCupRounds - 1)];
}

static bool hasPlayer(const Tie& tie, int playerTeam) {
    return tie.home == playerTeam || tie.away == playerTeam;
}

int playerTie(const Cup& cup) {
    for (int k = 0; k < kCupTies; ++k) {
        const Tie& tie = cup.ties[k];
        if (hasPlayer(tie, cup.playerTeam)) {
            if (!tie.played) {
                return k;
            }
            if (tie.winner() != cup.playerTeam) {
                return -1;
            }
        }
    }
    return -1;
}

bool playerOut(const Cup& cup) {
    for (const Tie& tie : cup.ties) {
        if (tie.played && hasPlayer(tie, cup.playerTeam) && tie.winner() != cup.playerTeam) {
            return true;
        }
    }
    return false;
}

bool playerWon(const Cup& cup) {
    const Tie& final = cup.ties[kFinal];
    return final.played && final.winner() == cup.playerTeam;
}

// The computers' tie, by its own draw from the cup's seed: goals of 0 to 4 a side, a level draw
// settled by a golden goal to the side the last number favours.
static void drawComputerTie(unsigned seed, int index, Tie* tie) {
    Random random(seed + 101u * static_cast<unsigned>(index + 1));
    tie->homeGoals = below(&random, kMostDrawnGoals + 1);
    tie->awayGoals = below(&random, kMostDrawnGoals + 1);
    if (tie->homeGoals == tie->awayGoals) {
        (below(&random, 2) == 0 ? tie->homeGoals : tie->awayGoals) += 1;
    }
    tie->played = true;
}

// The ties of the round after `round` from its winners, the player's team at home.
static void drawNextRound(Cup* cup, int round) {
    const int first = round == 0 ? 0 : kFirstSemiFinal;
    const int next = round == 0 ? kFirstSemiFinal : kFinal;
    const int count = round == 0 ? 2 : 1;
    for (int k = 0; k < count; ++k) {
        Tie& tie = cup->ties[next + k];
        tie.home = cup->ties[first + 2 * k].winner();
        tie.away = cup->ties[first + 2 * k + 1].winner();
        if (tie.away == cup->playerTeam) {
            std::swap(tie.home, tie.away);
        }
    }
}

static int firstTieOf(int round) {
    return round == 0 ? 0 : round == 1 ? kFirstSemiFinal : kFinal;
}

// The computers' ties of the round are decided, and the next round drawn once the round is done.
static void finishRound(Cup* cup, int round) {
    const int end = round == 2 ? kCupTies : firstTieOf(round + 1);
    for (int k = firstTieOf(round); k < end; ++k) {
        if (!cup->ties[k].played) {
            drawComputerTie(cup->seed, k, &cup->ties[k]);
        }
    }
    if (round < 2) {
        drawNextRound(cup, round);
    }
}

bool recordPlayerResult(Cup* cup, int tie, int homeGoals, int awayGoals) {
    if (tie < 0 || tie != playerTie(*cup) || homeGoals < 0 || awayGoals < 0 || homeGoals == awayGoals) {
        return false;
    }
    Tie& played = cup->ties[tie];
    played.homeGoals = homeGoals;
    played.awayGoals = awayGoals;
    played.played = true;
    finishRound(cup, roundOf(tie));
    // Out of the cup, the rest of it is decided at once so that the screen shows who won it.
    for (int round = roundOf(tie) + 1; playerOut(*cup) && round < kCupRounds; ++round) {
        finishRound(cup, round);
    }
    return true;
}

std::string cupText(const Cup& cup) {
    std::ostringstream text;
    text << kCupHeader << "\n";
    text << "team " << cup.playerTeam << "\n";
    text << "seed " << cup.seed << "\n";
    for (const Tie& tie : cup.ties) {
        text << "tie " << tie.home << " " << tie.away;
        if (tie.played) {
            text << " " << tie.homeGoals << " " << tie.awayGoals;
        }
        text << "\n";
    }
    return text.str();
}

// The whole word a number from `least` to `most`.
static bool numberOf(const std::string& word, long least, long most, long* value) {
    if (word.empty() || word.size() > 10) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || read < least || read > most || !(word[0] == '-' || std::isdigit(static_cast<unsigned char>(word[0])))) {
        return false;
    }
    *value = read;
    return true;
}

static std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// A team's number: a known team, or -1 for one not yet known.
static bool teamOf(const std::string& word, int* team) {
    long value = 0;
    if (!numberOf(word, -1, kTeamCount - 1, &value)) {
        return false;
    }
    *team = static_cast<int>(value);
    return true;
}

static bool tieOf(const std::vector<std::string>& words, Tie* tie) {
    if ((words.size() != 3 && words.size() != 5) || words[0] != "tie" || !teamOf(words[1], &tie->home) ||
        !teamOf(words[2], &tie->away)) {
        return false;
    }
    tie->played = words.size() == 5;
    if (!tie->played) {
        return true;
    }
    long home = 0;
    long away = 0;
    if (!numberOf(words[3], 0, 999, &home) || !numberOf(words[4], 0, 999, &away) || home == away ||
        tie->home < 0 || tie->away < 0) {
        return false;
    }
    tie->homeGoals = static_cast<int>(home);
    tie->awayGoals = static_cast<int>(away);
    return true;
}

// The cup read back is one that follows from its own draw and results: the same teams as its seed
// draws, each later tie between the winners before it, played only in order.
static bool followsFromDraw(const Cup& cup) {
    Cup replayed = newCup(cup.playerTeam, cup.seed);
    for (int tie = playerTie(replayed); tie >= 0; tie = playerTie(replayed)) {
        const Tie& read = cup.ties[tie];
        if (!read.played) {
            break;
        }
        if (!recordPlayerResult(&replayed, tie, read.homeGoals, read.awayGoals)) {
            return false;
        }
    }
    return replayed == cup;
}

bool cupOfText(const std::string& text, Cup* cup, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto refuse = [&](const std::string& why) {
        *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    Cup read;
    long value = 0;
    const int lines = 3 + kCupTies;
    for (number = 1; number <= lines; ++number) {
        if (!std::getline(in, line)) {
            return refuse("missing: the file ends early");
        }
        const std::vector<std::string> words = wordsOf(line);
        if (number == 1 && line != kCupHeader) {
            return refuse("not a cup of this game");
        } else if (number == 2 && (words.size() != 2 || words[0] != "team" ||
                                   !numberOf(words[1], 0, kTeamCount - 1, &value))) {
            return refuse("no team of the player");
        } else if (number == 2) {
            read.playerTeam = static_cast<int>(value);
        } else if (number == 3 && (words.size() != 2 || words[0] != "seed" ||
                                   !numberOf(words[1], 0, 4294967295L, &value))) {
            return refuse("no seed of the draw");
        } else if (number == 3) {
            read.seed = static_cast<unsigned>(value);
        } else if (number > 3 && !tieOf(words, &read.ties[number - 4])) {
            return refuse("not a tie: two teams, and two goals once played");
        }
    }
    if (std::getline(in, line)) {
        return refuse("more than a cup holds");
    }
    if (!followsFromDraw(read)) {
        *error = "the ties do not follow from the draw";
        return false;
    }
    *cup = read;
    return true;
}
