// Cup: eight teams drawn into a knock-out, the player's team against the computer each round, and who won.
#ifndef KICKABOUT_CUP_CUP_H
#define KICKABOUT_CUP_CUP_H

#include <string>

// Eight teams, so three rounds: four quarter-finals, two semi-finals, the final.
constexpr int kCupTeams = 8;
constexpr int kCupTies = kCupTeams - 1;
constexpr int kCupRounds = 3;

// One match of the cup: the teams (indexes into kTeams), the goals, and whether it was played. The
// home side plays red. A tie is never level once played: a level match goes on to a golden goal.
struct Tie {
    int home = -1;
    int away = -1;
    int homeGoals = 0;
    int awayGoals = 0;
    bool played = false;

    int winner() const { return homeGoals > awayGoals ? home : away; }
};

// Ties 0-3 are the quarter-finals, in the draw's order; ties 4 and 5 the semi-finals (the winners of
// 0 and 1, of 2 and 3), tie 6 the final. A tie's teams are known once both ties before it are played.
struct Cup {
    int playerTeam = -1;
    unsigned seed = 1;  // the draw, and the computers' ties, follow from it
    Tie ties[kCupTies];

    bool operator==(const Cup& other) const;
};

// A new cup for the player's team: seven other teams drawn by `seed` and the eight set in four pairs.
Cup newCup(int playerTeam, unsigned seed);

// The round a tie belongs to: 0, 1 or 2 (the final).
int roundOf(int tie);
// "Quarter-final", "Semi-final", "Final".
const char* roundName(int round);

// The player's next tie; -1 once the player is out or has won the cup.
int playerTie(const Cup& cup);
// The player's team lost a tie.
bool playerOut(const Cup& cup);
// The final is played and the player's team won it.
bool playerWon(const Cup& cup);

// The player's tie ends with these goals for the home and away side (never level): then every tie of
// the computers in that round is decided too, and the next round's ties are drawn from the winners.
// False, and nothing changed, when `tie` is not the player's next tie or the goals are level or negative.
bool recordPlayerResult(Cup* cup, int tie, int homeGoals, int awayGoals);

// The cup as the text of its file, and read back. Reading checks every line: false, with `error`
// saying which line is wrong and why, for anything but a cup this game could have written.
std::string cupText(const Cup& cup);
bool cupOfText(const std::string& text, Cup* cup, std::string* error);

#endif
