// ReplayScript: runs of equal held inputs become rules; the start must be a fresh game's (under the replay's settings) and the mouse unused.
#include "ReplayScript.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Script.h"
#include "Trace.h"
#include "match/MatchSettings.h"

// A fresh game under the replay's settings, started as its match was.
static bool startsFresh(const Replay& replay) {
    Game fresh;
    fresh.world.settings = replay.start.world.settings;
    startMatch(fresh, replay.menuItem);
    MatchState state = fresh;
    std::vector<uint8_t> freshBytes;
    std::vector<uint8_t> replayBytes;
    encodeState(state, &freshBytes);
    encodeState(replay.start, &replayBytes);
    return freshBytes == replayBytes;
}

// The options that give a trace the replay's length and levels; none for the designed ones. The teams
// play no part in a trace.
static std::string settingsOptions(const MatchSettings& settings) {
    std::string options;
    if (settings.lengthTicks != kMatchTicks) {
        options += " --length " + std::to_string(minutesOfLength(settings.lengthTicks));
    }
    if (settings.redLevel != Level::Normal) {
        options += std::string(" --red-level ") + levelName(settings.redLevel);
    }
    if (settings.blueLevel != Level::Normal) {
        options += std::string(" --blue-level ") + levelName(settings.blueLevel);
    }
    return options;
}

static bool usesMouse(const TickInput& input) {
    return input.mouseLeft || input.mouseRight || input.pointerX != 0.0 || input.pointerY != 0.0;
}

bool scriptOfReplay(const Replay& replay, std::string* script, std::string* why) {
    if (!startsFresh(replay)) {
        *why = "its match does not start from a freshly built game (it is a later match of a run)";
        return false;
    }
    for (int tick = 1; tick <= replay.ticks(); ++tick) {
        if (usesMouse(replay.inputs[static_cast<size_t>(tick - 1)])) {
            *why = "it has mouse input (first at play tick " + std::to_string(tick) + ")";
            return false;
        }
    }
    *script = "# menu item " + std::to_string(replay.menuItem) + ", " + std::to_string(replay.ticks()) +
              " play ticks: match-trace" + settingsOptions(replay.start.world.settings) + " " +
              std::to_string(replay.menuItem) + " " +
              std::to_string(replay.ticks()) + " SCRIPT\n";
    int from = 1;
    while (from <= replay.ticks()) {
        ScriptRule rule{from, from, inputSetOf(replay.inputs[static_cast<size_t>(from - 1)])};
        while (rule.to < replay.ticks() && inputSetOf(replay.inputs[static_cast<size_t>(rule.to)]) == rule.inputs) {
            ++rule.to;
        }
        if (rule.inputs.any()) {
            *script += formatRule(rule) + "\n";
        }
        from = rule.to + 1;
    }
    return true;
}
