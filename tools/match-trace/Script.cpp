// Script: parsing of the held-input rules and the inputs held at a tick.
#include "Script.h"

#include <sstream>
#include <utility>

#include "common/WholeNumber.h"

// Turns script text into rules and back, and tells which inputs are down at a tick. parseScript
// hands each line that isSkipped lets through to parseRule, which looks names up with findInput.
// formatRule goes the other way through the same table, so a rule that was parsed is written in a
// form that parses again.
struct InputName {
    const char* name;
    TraceInput input;
};

// Each TraceInput needs its row: a missing one would leave a null name for findInput to compare
// with.
static constexpr InputName kInputNames[kTraceInputCount] = {
    {"UP", InputUp},         {"DOWN", InputDown},       {"LEFT", InputLeft},
    {"RIGHT", InputRight},   {"Z", InputPass},          {"X", InputShoot},
    {"C", InputSwitch},      {"JUP", InputJoyUp},       {"JDOWN", InputJoyDown},
    {"JLEFT", InputJoyLeft}, {"JRIGHT", InputJoyRight}, {"JB0", InputJoyPass},
    {"JB1", InputJoyShoot},  {"JB2", InputJoySwitch}};

InputSet Script::heldAt(int tick) const {
    InputSet held;
    // Overlapping rules add up: with "1 10 UP" and "5 6 Z", tick 5 holds both and tick 7 only UP.
    for (const ScriptRule& rule : rules) {
        if (rule.from <= tick && tick <= rule.to) {
            held |= rule.inputs;
        }
    }
    return held;
}

static bool findInput(const std::string& name, TraceInput* input) {
    for (const InputName& entry : kInputNames) {
        if (name == entry.name) {
            *input = entry.input;
            return true;
        }
    }
    return false;
}

static bool isSkipped(const std::string& line) {
    // '\r' counts as blank so that an empty line of a CRLF file is skipped.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Parses one rule; on failure says what is wrong with it.
static bool parseRule(const std::string& line, ScriptRule* rule, std::string* problem) {
    std::istringstream words(line);
    std::string from;
    std::string to;
    words >> from >> to;
    if (!parseWholeNumber(from, 1, &rule->from) || !parseWholeNumber(to, 1, &rule->to)) {
        *problem = "expected FROM TO as play ticks from 1";
        return false;
    }
    if (rule->to < rule->from) {
        *problem = "TO is before FROM";
        return false;
    }
    std::string name;
    while (words >> name) {
        TraceInput input;
        if (!findInput(name, &input)) {
            *problem = "unknown input '" + name + "'";
            return false;
        }
        rule->inputs.set(input);
    }
    if (rule->inputs.none()) {
        *problem = "no input named";
        return false;
    }
    return true;
}

bool parseScript(std::istream& in, Script* script, std::string* error) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the skip, so the number in an error matches the line in the file.
        ++number;
        if (isSkipped(line)) {
            continue;
        }
        ScriptRule rule{};
        std::string problem;
        if (!parseRule(line, &rule, &problem)) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        // Rules read before a malformed line stay in the script.
        script->rules.push_back(std::move(rule));
    }
    return true;
}

std::string formatRule(const ScriptRule& rule) {
    std::string line = std::to_string(rule.from) + " " + std::to_string(rule.to);
    // Names come out in table order: "3 9 Z UP" is written "3 9 UP Z".
    for (const InputName& entry : kInputNames) {
        if (rule.inputs.test(entry.input)) {
            line += std::string(" ") + entry.name;
        }
    }
    return line;
}
