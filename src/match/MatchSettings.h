// MatchSettings: what a match is set to before it starts: its length, each side's level of play and its two teams.
#ifndef KICKABOUT_MATCH_MATCHSETTINGS_H
#define KICKABOUT_MATCH_MATCHSETTINGS_H

#include <string>

#include "teams/Teams.h"

// A tick of play lasts kTickMilliseconds; a designed match, kMatchTicks of them (nine minutes).
constexpr int kTickMilliseconds = 30;
constexpr int kMatchTicks = 18000;

// The match lengths a player can choose, in real minutes; nine is the designed match.
constexpr int kMatchMinutes[] = {3, 5, 9, 15};
constexpr int kDesignedMinutes = 9;
constexpr int ticksOfMinutes(int minutes) {
    return minutes * 60 * 1000 / kTickMilliseconds;
}
static_assert(ticksOfMinutes(kDesignedMinutes) == kMatchTicks, "nine minutes is the designed match");
constexpr int kLongestMatchTicks = ticksOfMinutes(15);

// How well the computer plays a side; Normal is the designed play.
enum class Level { Easy = 0, Normal = 1, Hard = 2 };
constexpr Level kLevels[] = {Level::Easy, Level::Normal, Level::Hard};

struct MatchSettings {
    int lengthTicks = kMatchTicks;
    // The level of each side's computer players while no person steers that side.
    Level redLevel = Level::Normal;
    Level blueLevel = Level::Normal;
    // The teams whose kits and names the sides wear (teams/Teams.h); the rules never read them.
    int redTeam = kDesignedRedTeam;
    int blueTeam = kDesignedBlueTeam;

    bool operator==(const MatchSettings& other) const {
        return lengthTicks == other.lengthTicks && redLevel == other.redLevel && blueLevel == other.blueLevel &&
               redTeam == other.redTeam && blueTeam == other.blueTeam;
    }
    bool operator!=(const MatchSettings& other) const { return !(*this == other); }
};

// "easy", "normal", "hard".
const char* levelName(Level level);
// The level of that name; false for any other text.
bool levelOfName(const std::string& name, Level* level);
// "easy, normal, hard" and "3, 5, 9, 15": the lists a refusal names.
std::string levelList();
std::string minutesList();
// The ticks of a match of that many minutes; false for a length not in the list.
bool lengthOfMinutes(int minutes, int* ticks);
// The same from a command line's or a settings file's text: the whole text a length in the list.
bool lengthOfText(const std::string& text, int* ticks);
// The minutes of a length in the list; 0 for one that is not.
int minutesOfLength(int ticks);
// Whether the value is one a match can be set to (a length in the list, known levels, teams in the list).
bool isPlausibleSettings(const MatchSettings& settings);

#endif
