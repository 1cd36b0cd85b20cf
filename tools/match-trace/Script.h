// Script: the inputs a trace holds, by name, over ranges of play ticks.
#ifndef KICKABOUT_TRACE_SCRIPT_H
#define KICKABOUT_TRACE_SCRIPT_H

#include <bitset>
#include <istream>
#include <string>
#include <vector>

// Red's keyboard arrows, pass, shoot and switch, then blue's pad: its directions and buttons 0 to 2.
enum TraceInput {
    InputUp,
    InputDown,
    InputLeft,
    InputRight,
    InputPass,
    InputShoot,
    InputSwitch,
    InputJoyUp,
    InputJoyDown,
    InputJoyLeft,
    InputJoyRight,
    InputJoyPass,
    InputJoyShoot,
    InputJoySwitch,
    kTraceInputCount
};

using InputSet = std::bitset<kTraceInputCount>;

// The inputs held from play tick `from` to play tick `to`, both included.
struct ScriptRule {
    int from;
    int to;
    InputSet inputs;
};

class Script {
public:
    std::vector<ScriptRule> rules;

    InputSet heldAt(int tick) const;
};

// Reads rules "FROM TO NAME [NAME ...]", one a line; blank lines and lines starting with '#'
// are skipped. On a malformed line returns false with `error` naming the line.
bool parseScript(std::istream& in, Script* script, std::string* error);
// The rule as the line parseScript reads: "FROM TO NAME...".
std::string formatRule(const ScriptRule& rule);

#endif
