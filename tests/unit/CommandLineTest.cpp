// Command line: a table of good and bad argument lists with the mode, values or the one line of refusal.
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

namespace {

// Holds parseCommandLine to two tables, one of lines it accepts and one of lines it refuses, and
// checks the help, usage and version texts. Each row is written as one string, which is cut at
// whitespace into the argument list without a program name, then parsed on its own, so no row
// depends on another. An accepted row must leave the error empty before its mode and values are
// looked at; a refused row is compared with the whole message. Because of the cutting, no argument
// in a row can be empty or hold a space: an empty value has to be written as in "--record=".
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

}  // namespace

// Besides single options, the rows fix how options combine: --help wins over --version and over a
// valid --scale, and --replay with --export gives Export in either order. A value may follow after
// a space or after "=".
TEST(CommandLineTest, GoodLinesGiveTheirModeAndValues) {
    const struct {
        const char* line;
        RunMode mode;
        // The lambdas capture nothing, so they convert to this plain function pointer; a capture
        // would stop the table from compiling. A row with nullptr has only its mode and the empty
        // error checked.
        void (*check)(const CommandLine&);
    } cases[] = {
        {"", RunMode::Play, [](const CommandLine& o) {
             // The empty line gives an empty argument list, which is a valid start of the game:
             // mode Play, with the values below left for others to fill in.
             EXPECT_FALSE(o.scale);
             EXPECT_FALSE(o.fullscreen);
             EXPECT_FALSE(o.sound);
             EXPECT_FALSE(o.volume);
             EXPECT_TRUE(o.recordFile.empty());
         }},
        {"--help", RunMode::Help, nullptr},
        {"--version", RunMode::Version, nullptr},
        {"--version --help", RunMode::Help, nullptr},
        {"--scale 2", RunMode::Play, [](const CommandLine& o) { EXPECT_EQ(o.scale, 2.0); }},
        {"--scale=1.5", RunMode::Play, [](const CommandLine& o) { EXPECT_EQ(o.scale, 1.5); }},
        {"--scale 1", RunMode::Play, [](const CommandLine& o) { EXPECT_EQ(o.scale, 1.0); }},
        {"--scale 4.0", RunMode::Play, [](const CommandLine& o) { EXPECT_EQ(o.scale, 4.0); }},
        {"--fullscreen --sound off --volume 0", RunMode::Play, [](const CommandLine& o) {
             EXPECT_TRUE(o.fullscreen);
             EXPECT_EQ(o.sound, false);
             // Both ends of the volume range are accepted: 0 here and 255 in the next row, while
             // -1 and 256 stand in the table of refusals.
             EXPECT_EQ(o.volume, 0);
         }},
        {"--sound on --volume=255", RunMode::Play, [](const CommandLine& o) {
             EXPECT_EQ(o.sound, true);
             EXPECT_EQ(o.volume, 255);
         }},
        {"--save-settings --scale 3", RunMode::SaveSettings, [](const CommandLine& o) { EXPECT_EQ(o.scale, 3.0); }},
        {"--record match.rec --scale 2", RunMode::Play, [](const CommandLine& o) { EXPECT_EQ(o.recordFile, "match.rec"); }},
        {"--replay match.rec", RunMode::Replay, [](const CommandLine& o) { EXPECT_EQ(o.replayFile, "match.rec"); }},
        {"--host", RunMode::Host, [](const CommandLine& o) {
             // The parser puts in no port of its own when --port is left out, so code that reads
             // the options has to handle a host without one.
             EXPECT_FALSE(o.port);
             EXPECT_FALSE(o.noPortMapping);
         }},
        {"--host --no-port-mapping", RunMode::Host, [](const CommandLine& o) { EXPECT_TRUE(o.noPortMapping); }},
        {"--classic --scale 2", RunMode::Play, [](const CommandLine& o) { EXPECT_TRUE(o.classic); }},
        {"--host --port 65535 --delay 8", RunMode::Host, [](const CommandLine& o) {
             // 65535 is the highest port taken, 65536 is refused. In the same way 8 is the longest
             // delay and 9 is refused.
             EXPECT_EQ(o.port, 65535);
             EXPECT_EQ(o.delay, 8);
         }},
        {"--host --record a.rec", RunMode::Host, [](const CommandLine& o) { EXPECT_EQ(o.recordFile, "a.rec"); }},
        {"--join", RunMode::Join, [](const CommandLine& o) { EXPECT_EQ(o.joinHost, ""); }},
        {"--join --delay 3", RunMode::Join, [](const CommandLine& o) {
             // The host of --join may be left out, so a following word that is an option is not
             // taken for it: --delay keeps its own value 3. Options that must have a value differ:
             // "--scale -2" takes "-2" as the value and then refuses it. An empty joinHost comes
             // only from a bare --join, as "--join=" is an error.
             EXPECT_EQ(o.joinHost, "");
             EXPECT_EQ(o.delay, 3);
         }},
        {"--join example.org", RunMode::Join, [](const CommandLine& o) {
             EXPECT_EQ(o.joinHost, "example.org");
             EXPECT_FALSE(o.joinPort);
         }},
        {"--join 10.0.0.2:1 --delay 0", RunMode::Join, [](const CommandLine& o) {
             EXPECT_EQ(o.joinHost, "10.0.0.2");
             EXPECT_EQ(o.joinPort, 1);
             EXPECT_EQ(o.delay, 0);
         }},
        {"--join [::1]:4000", RunMode::Join, [](const CommandLine& o) {
             // The brackets mark where an IPv6 address ends and the port begins; they are taken
             // off the host.
             EXPECT_EQ(o.joinHost, "::1");
             EXPECT_EQ(o.joinPort, 4000);
         }},
        {"--join fe80::1", RunMode::Join, [](const CommandLine& o) {
             // Without brackets, several colons mean the whole word is an address: the last "1"
             // stays part of the host and is not read as a port.
             EXPECT_EQ(o.joinHost, "fe80::1");
             EXPECT_FALSE(o.joinPort);
         }},
        {"--replay r --export c.mp4", RunMode::Export, [](const CommandLine& o) {
             EXPECT_EQ(o.exportFile, "c.mp4");
             EXPECT_FALSE(o.exportFrom);
             EXPECT_FALSE(o.exportTo);
             // An export without --scale leaves the scale unset, as in Play; the parser picks no
             // size for the clip.
             EXPECT_FALSE(o.scale);
         }},
        {"--export c.mp4 --replay r --from 14:30 --to=0:05 --scale 3", RunMode::Export, [](const CommandLine& o) {
             // Clock times become ticks at 20 a second, 1200 a minute: 14:30 is 16800 + 600 =
             // 17400.
             EXPECT_EQ(o.exportFrom, 14 * 1200 + 30 * 20);
             // 0:05 is 100 ticks. The match clock counts down, so --from must not be lower than
             // --to: 17400 to 100 is in order, and the row with 9:59 twice shows that equal times
             // pass.
             EXPECT_EQ(o.exportTo, 5 * 20);
             // An export takes whole scales only, so 3 passes here while 1.5, fine for Play, is
             // refused with --export.
             EXPECT_EQ(o.scale, 3.0);
         }},
        {"--replay r --export c.mp4 --from 9:59 --to 9:59", RunMode::Export, nullptr},
        {"--replay r --export c.mp4 --highlights", RunMode::Export, [](const CommandLine& o) { EXPECT_TRUE(o.highlights); }},
        {"--length 3 --difficulty hard", RunMode::Play, [](const CommandLine& o) {
             // Match lengths use another measure than clock times: 3 minutes give 6000 ticks and
             // 15 give 30000, so 2000 for each minute of --length against 1200 for a minute of
             // --from or --to.
             EXPECT_EQ(o.lengthTicks, 6000);
             EXPECT_EQ(o.difficulty, Level::Hard);
         }},
        {"--host --length=15", RunMode::Host, [](const CommandLine& o) { EXPECT_EQ(o.lengthTicks, 30000); }},
        {"--replay r --export dir/C.MP4", RunMode::Export, [](const CommandLine& o) { EXPECT_EQ(o.exportFile, "dir/C.MP4"); }},
        {"-h", RunMode::Help, nullptr},
        {"--scale 2 -h", RunMode::Help, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = parseCommandLine(words(c.line));
        // A refused line ends the whole test here, since its options would mean nothing; the trace
        // above tells which row it was.
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.options.mode, c.mode);
        if (c.check != nullptr) {
            c.check(parsed.options);
        }
    }
}

// Several rows settle which rule applies. Options are not completed from a beginning ("--sca"),
// "--" does not end the options, and "-h=1" is reported under its long name. An unknown option is
// refused even when --help follows it. Number rows stand just outside the limits, such as 0.99 and
// 4.01, and a port too big for 32 bits is still quoted in full.
TEST(CommandLineTest, BadLinesAreRefusedWithOneLineNamingTheProblem) {
    const struct {
        // A \x escape takes in every hex digit that follows, so the character after one must not
        // be 0-9 or a-f; the g, [ and n in the rows below end theirs. These control bytes are not
        // whitespace, so they stay inside their word.
        const char* line;
        // The full text is compared, so rewording a message in the parser means changing its rows
        // here. For --from 1:00 --to 1:01 the ticks are 1200 and 1220: the start is lower than the
        // end, which is the wrong way round on a clock counting down.
        const char* error;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--length 4", "--length: '4' is not one of 3, 5, 9, 15 (minutes)"},
        {"--length 9.0", "--length: '9.0' is not one of 3, 5, 9, 15 (minutes)"},
        {"--difficulty medium", "--difficulty: 'medium' is not one of easy, normal, hard"},
        {"--difficulty", "--difficulty needs a value LEVEL"},
        {"-x", "unknown option '-x'"},
        {"-h=1", "--help takes no value"},
        {"-hx", "unknown option '-hx'"},
        {"--replay r --export x.avi", "--export: a clip is an MP4 file; name it with .mp4, not 'x.avi'"},
        {"--replay r --export clip", "--export: a clip is an MP4 file; name it with .mp4, not 'clip'"},
        {"--replay r --export .mp4", "--export: a clip is an MP4 file; name it with .mp4, not '.mp4'"},
        {"--replay r --export c.mp4.part", "--export: a clip is an MP4 file; name it with .mp4, not 'c.mp4.part'"},
        {"play", "unexpected argument 'play'"},
        {"--sca 2", "unknown option '--sca'"},
        {"--s", "unknown option '--s'"},
        {"--scale 2 -- play", "unknown option '--'"},
        {"--fullscreen play", "unexpected argument 'play'"},
        {"--scale", "--scale needs a value F"},
        {"--scale 0.99", "--scale: '0.99' is not a number from 1 to 4"},
        {"--scale 4.01", "--scale: '4.01' is not a number from 1 to 4"},
        {"--scale 2x", "--scale: '2x' is not a number from 1 to 4"},
        {"--scale -2", "--scale: '-2' is not a number from 1 to 4"},
        {"--scale 1e0", "--scale: '1e0' is not a number from 1 to 4"},
        {"--scale nan", "--scale: 'nan' is not a number from 1 to 4"},
        {"--scale 2.", "--scale: '2.' is not a number from 1 to 4"},
        {"--scale=", "--scale: '' is not a number from 1 to 4"},
        {"--scale 2 --scale 3", "--scale given twice"},
        {"--scale 2 --fullscreen", "--scale and --fullscreen exclude each other"},
        {"--help=yes", "--help takes no value"},
        {"--sound yes", "--sound: 'yes' is neither on nor off"},
        {"--volume 256", "--volume: '256' is not a number from 0 to 255"},
        {"--volume -1", "--volume: '-1' is not a number from 0 to 255"},
        {"--record", "--record needs a value FILE"},
        {"--record=", "--record: the file name is empty"},
        {"--record a --replay b", "--record and --replay exclude each other"},
        {"--port 5000", "--port needs --host"},
        {"--host --port 0", "--port: port 0 is below 1"},
        {"--host --port 65536", "--port: port 65536 is above 65535"},
        {"--host --port 99999999999", "--port: port 99999999999 is above 65535"},
        {"--host --join a", "--host and --join exclude each other"},
        {"--replay r --host", "--replay and --host exclude each other"},
        {"--replay r --join a", "--replay and --join exclude each other"},
        {"--join=", "--join: no host given"},
        {"--join :5000", "--join: no host before ':'"},
        {"--join a:", "--join: no port after ':'"},
        {"--join a:0", "--join: port 0 is below 1"},
        {"--join [::1", "--join: no ']' after '['"},
        {"--join [::1]x", "--join: 'x' after ']'"},
        {"--delay 2", "--delay needs --host or --join"},
        {"--host --delay 9", "--delay: '9' is not a number from 0 to 8"},
        {"--save-settings --host", "--save-settings and --host exclude each other"},
        {"--save-settings --record a", "--save-settings and --record exclude each other"},
        {"--bogus --help", "unknown option '--bogus'"},
        // What was typed is quoted on one line, whatever it holds.
        {"--bo\x07gus", "unknown option '--bo?gus'"},
        {"--join a\x1b[2Jb", "--join: 'a?[2Jb' is no host name or address"},
        {"--sound o\x01n", "--sound: 'o?n' is neither on nor off"},
        {"--export c.mp4", "--export needs --replay"},
        {"--replay r --from 1:00", "--from needs --export"},
        {"--replay r --highlights", "--highlights needs --export"},
        {"--replay r --export c.mp4 --from 1:00 --highlights", "--highlights and --from exclude each other"},
        {"--replay r --export c.mp4 --from 1:00 --to 1:01", "--from 1:00 comes after --to 1:01: the clock counts down"},
        {"--replay r --export c.mp4 --scale 1.5", "--scale: a clip is scaled by a whole number from 1 to 4"},
        {"--replay r --export c.mp4 --fullscreen", "--export and --fullscreen exclude each other"},
        {"--replay r --export=", "--export: the file name is empty"},
        {"--replay r --export c.mp4 --from 1:60", "--from: '1:60' is not a match clock time M:SS"},
        {"--replay r --export c.mp4 --to 1:5", "--to: '1:5' is not a match clock time M:SS"},
        {"--replay r --export c.mp4 --to 100:00", "--to: '100:00' is not a match clock time M:SS"},
        {"--replay r --export c.mp4 --to -1:00", "--to: '-1:00' is not a match clock time M:SS"},
        {"--replay r --export c.mp4 --to 1:00x", "--to: '1:00x' is not a match clock time M:SS"},
        {"--replay r --export c.mp4 --to :00", "--to: ':00' is not a match clock time M:SS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCommandLine parsed = parseCommandLine(words(c.line));
        // A wrong message does not stop the loop, so one run shows all rows that differ.
        EXPECT_EQ(parsed.error, c.error);
        // Also catches a line break that was written into a row's expected text, which the
        // comparison above would let through.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, HelpNamesEveryOptionAndTheKeys) {
    const std::string help = helpText();
    // The list is kept by hand: a new option is looked for in the help and the usage line only
    // once it is added here.
    for (const char* option : {"--help", "--version", "--scale", "--fullscreen", "--sound", "--volume", "--save-settings",
                               "--record", "--replay", "--host", "--port", "--join", "--delay", "--no-port-mapping",
                               "--classic", "--export", "--from", "--to", "--highlights"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        // Help and usage line are separate texts, so an option has to be named in both.
        EXPECT_NE(usageLine().find(option), std::string::npos) << option;
    }
    // The viewer's words, made from its seek, its speeds and its clip: 10 s, x1/4 to x8, 15 s.
    for (const char* key : {"LCONTROL", "RSHIFT", "up W", "switch H", "P pauses", "M mutes", "F11", "E saves",
                            "Left and Right go 10 s back and on", "the speed (x1/4 to x8)", "the last 15 s as a video"}) {
        // These are exact pieces of the help, spaces and capitals included, so a change to the
        // viewer's speeds or times that reaches the text fails here until the list follows.
        EXPECT_NE(help.find(key), std::string::npos) << key;
    }
    // The std::string comes first so that + joins text; two bare literals could not be added. The
    // final line break belongs to the version text.
    EXPECT_EQ(versionText(), std::string("kickabout ") + KICKABOUT_VERSION + "\n");
}
