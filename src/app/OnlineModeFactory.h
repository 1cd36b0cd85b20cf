// OnlineModeFactory: what the screens that start online play call to open the mode of an online match.
#ifndef KICKABOUT_APP_ONLINEMODEFACTORY_H
#define KICKABOUT_APP_ONLINEMODEFACTORY_H

#include <functional>
#include <memory>

#include "app/Mode.h"
#include "net/OnlineMatch.h"

// Opens the online match the options describe (it reports what goes wrong on its own screen).
using OnlineModeFactory = std::function<std::unique_ptr<Mode>(const OnlineOptions&)>;

#endif
