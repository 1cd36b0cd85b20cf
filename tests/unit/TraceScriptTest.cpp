// Trace script tests: the rules, comments and errors of a held-input script, and the inputs held at a tick.
#include <gtest/gtest.h>

#include <sstream>

#include "Script.h"

// The helper feeds script text through an in-memory stream to parseScript, so no test needs a file
// on disk. The tests then check both sides of the result: a good script yields its rules and
// answers heldAt for a tick, while a bad line makes the parse fail with an error text naming that
// line.
static bool parse(const std::string& text, Script* script, std::string* error) {
    std::istringstream in(text);
    return parseScript(in, script, error);
}

TEST(TraceScriptTest, RulesHoldTheirInputsFromFirstToLastTickInclusive) {
    Script script;
    std::string error;
    // The text mixes comments, blank lines, tabs, doubled spaces and one CRLF ending, and none of
    // these may become a rule or part of an input name.
    ASSERT_TRUE(parse("# warm-up\n"
                      "\n"
                      "1 3 UP RIGHT\r\n"
                      "   \t\n"
                      "3 5\tZ  JB2 JLEFT\n"
                      "  # indented comment\n"
                      "10 10 UP UP X C JUP JDOWN JRIGHT JB0 JB1 DOWN LEFT\n",
                      &script, &error))
        << error;
    ASSERT_EQ(script.rules.size(), 3u);
    InputSet first;
    first.set(InputUp).set(InputRight);
    InputSet second;
    second.set(InputPass).set(InputJoySwitch).set(InputJoyLeft);
    EXPECT_EQ(script.heldAt(0), InputSet());
    EXPECT_EQ(script.heldAt(1), first);
    // Tick 3 ends the first rule and begins the second, so both count and their inputs are joined.
    EXPECT_EQ(script.heldAt(3), first | second);
    EXPECT_EQ(script.heldAt(5), second);
    EXPECT_EQ(script.heldAt(6), InputSet());
    // The rule lists eleven names, but UP appears twice and a set keeps it once, leaving ten.
    EXPECT_EQ(script.heldAt(10).count(), 10u);
    EXPECT_FALSE(script.heldAt(10).test(InputRight));
    EXPECT_EQ(script.heldAt(11), InputSet());
}

TEST(TraceScriptTest, AMalformedLineIsReportedWithItsNumber) {
    const char* const malformed[] = {
        "1 5",             // no input
        "1",               // no last tick
        "0 5 UP",          // ticks count from 1
        "-1 5 UP",
        "5 3 UP",          // ends before it starts
        "a 5 UP",
        "1 5x UP",
        "1 2147483648 UP", // beyond an int
        "1 5 FOO",
        "1 5 up",          // names are upper case
        "1 5 UP,DOWN",
        "1.5 5 UP",
    };
    for (const char* const line : malformed) {
        SCOPED_TRACE(line);
        Script script;
        std::string error;
        // Header, valid rule and blank line come first, so the bad line is the fourth: skipped
        // lines still count.
        EXPECT_FALSE(parse(std::string("# header\n1 2 UP\n\n") + line + "\n5 6 DOWN\n", &script, &error));
        EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
    }
}

TEST(TraceScriptTest, AnEmptyScriptHoldsNothing) {
    Script script;
    std::string error;
    ASSERT_TRUE(parse("", &script, &error));
    EXPECT_TRUE(script.rules.empty());
    EXPECT_EQ(script.heldAt(1), InputSet());
}
