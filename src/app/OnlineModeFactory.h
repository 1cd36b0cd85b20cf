// OnlineModeFactory: what the screens that start online play call to open the mode of an online match.
#ifndef KICKABOUT_APP_ONLINEMODEFACTORY_H
#define KICKABOUT_APP_ONLINEMODEFACTORY_H

#include <functional>
#include <memory>
#include <string>

#include "app/Mode.h"
#include "net/OnlineMatch.h"

// What the screen that opens a match hears back: the match began (both sides agreed on it), or it
// never began, and why. A screen that listens for neither leaves both empty, and the match's own
// screen then says what went wrong.
struct MatchOpening {
    std::function<void()> began;
    std::function<void(const std::string& why)> failed;
};

// Opens the online match the options describe; null when `opening` heard that it could not.
using OnlineModeFactory = std::function<std::unique_ptr<Mode>(const OnlineOptions&, const MatchOpening& opening)>;

#endif
