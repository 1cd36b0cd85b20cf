// MatchChoices: the lists' steps, kept within the lists.
#include "modes/MatchChoices.h"

#include <algorithm>
#include <cstddef>

#include "teams/Teams.h"

// The index of `value` in `list`, moved `step` along and kept within the list.
template <class Value, size_t N>
static Value stepped(const Value (&list)[N], Value value, int step) {
    const size_t at = static_cast<size_t>(std::find(list, list + N, value) - list);
    const int moved = std::clamp(static_cast<int>(at) + step, 0, static_cast<int>(N) - 1);
    return list[moved];
}

int steppedLength(int ticks, int step) {
    int moved = ticks;
    lengthOfMinutes(stepped(kMatchMinutes, minutesOfLength(ticks), step), &moved);
    return moved;
}

Level steppedLevel(Level level, int step) {
    return stepped(kLevels, level, step);
}

int steppedTeam(int team, int step) {
    return std::clamp(team + step, 0, kTeamCount - 1);
}

std::string arrowedChoice(const std::string& shown, bool before, bool after) {
    return (before ? "< " : "  ") + shown + (after ? " >" : "");
}

std::string teamChoiceText(int team) {
    return arrowedChoice(kTeams[team].name, team > 0, team + 1 < kTeamCount);
}
