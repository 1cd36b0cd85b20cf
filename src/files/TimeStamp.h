// TimeStamp: the date and time that start the names the game gives its files, made and read in one place.
#ifndef KICKABOUT_FILES_TIMESTAMP_H
#define KICKABOUT_FILES_TIMESTAMP_H

#include <ctime>
#include <optional>
#include <string>

// Now, in local time.
std::tm localNow();

// The stamp a saved file's name starts with: "2026-12-16_08-22-19".
std::string timeStamp(const std::tm& when);

// The time `name` starts with as a stamp, when it starts with one of a real date and time.
std::optional<std::tm> stampAtStart(const std::string& name);

// The time as a list shows it: "2026-12-16 08:22:19".
std::string shownDate(const std::tm& when);

#endif
