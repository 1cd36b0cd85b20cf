// MatchSettings: the names of the levels and the lengths in the list, read and checked.
#include "match/MatchSettings.h"

// Turns levels and match lengths into text and back by walking the header's lists, so those lists
// decide what is accepted. A lookup writes its output only on a match, so a refused value leaves
// the caller's variable as it was.
static constexpr const char* kLevelNames[] = {"easy", "normal", "hard"};

const char* levelName(Level level) {
    // The level's value is the index, so the names must keep the enum's order from 0 to 2.
    return kLevelNames[static_cast<int>(level)];
}

bool levelOfName(const std::string& name, Level* level) {
    for (const Level candidate : kLevels) {
        if (name == levelName(candidate)) {
            *level = candidate;
            return true;
        }
    }
    return false;
}

std::string levelList() {
    std::string list;
    for (const Level level : kLevels) {
        list += (list.empty() ? "" : ", ") + std::string(levelName(level));
    }
    return list;
}

std::string minutesList() {
    std::string list;
    for (const int minutes : kMatchMinutes) {
        list += (list.empty() ? "" : ", ") + std::to_string(minutes);
    }
    return list;
}

bool lengthOfMinutes(int minutes, int* ticks) {
    for (const int listed : kMatchMinutes) {
        if (minutes == listed) {
            *ticks = ticksOfMinutes(minutes);
            return true;
        }
    }
    return false;
}

bool lengthOfText(const std::string& text, int* ticks) {
    for (const int minutes : kMatchMinutes) {
        // Comparing whole texts instead of parsing a number refuses "05", "+5" and "5 ".
        if (text == std::to_string(minutes)) {
            return lengthOfMinutes(minutes, ticks);
        }
    }
    return false;
}

int minutesOfLength(int ticks) {
    for (const int minutes : kMatchMinutes) {
        // 6000 ticks give 3 minutes; 6001 match no entry and give 0.
        if (ticks == ticksOfMinutes(minutes)) {
            return minutes;
        }
    }
    return 0;
}

static bool isLevel(Level level) {
    return level == Level::Easy || level == Level::Normal || level == Level::Hard;
}

bool isPlausibleSettings(const MatchSettings& settings) {
    return minutesOfLength(settings.lengthTicks) != 0 && isLevel(settings.redLevel) && isLevel(settings.blueLevel) &&
           isTeam(settings.redTeam) && isTeam(settings.blueTeam);
}
