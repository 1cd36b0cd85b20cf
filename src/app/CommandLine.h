// CommandLine: the game's options, read from argv into a value or refused with one line saying why.
#ifndef KICKABOUT_APP_COMMANDLINE_H
#define KICKABOUT_APP_COMMANDLINE_H

#include <optional>
#include <string>
#include <vector>

#include "match/MatchSettings.h"
#include "net/OnlineLimits.h"

// What the program is asked to do; main dispatches on it.
enum class RunMode {
    Play,          // the game in a window (the default)
    Help,          // --help
    Version,       // --version
    Pads,          // --pads
    SaveSettings,  // --save-settings
    Replay,        // --replay FILE
    Export,        // --replay FILE --export OUT
    Host,          // --host
    Join,          // --join HOST[:PORT]
};

inline constexpr double kLowestScale = 1.0;
inline constexpr double kHighestScale = 4.0;
inline constexpr int kHighestDelay = kMaxInputDelay;

struct CommandLine {
    RunMode mode = RunMode::Play;
    // Settings; each, when given, overrides the settings file.
    std::optional<double> scale;      // --scale F: a window F times the frame's size
    bool fullscreen = false;          // --fullscreen
    std::optional<bool> sound;        // --sound on|off
    std::optional<int> volume;        // --volume N
    bool noPortMapping = false;       // --no-port-mapping
    bool classic = false;             // --classic
    std::optional<int> lengthTicks;   // --length MINUTES
    std::optional<Level> difficulty;  // --difficulty LEVEL
    // Recording and replays.
    std::string recordFile;           // --record FILE
    std::string replayFile;           // --replay FILE
    // A clip of the replay as a video file.
    std::string exportFile;           // --export OUT
    std::optional<int> exportFrom;    // --from M:SS, as a match clock value
    std::optional<int> exportTo;      // --to M:SS
    bool highlights = false;          // --highlights
    // Online play.
    std::optional<int> port;          // --port N, with --host
    std::string joinHost;             // --join HOST[:PORT]; empty: look for a game on the local network
    std::optional<int> joinPort;
    std::optional<int> delay;         // --delay TICKS, with --host or --join
};

// The options, or the reason they are refused (one line naming the option), in `error`.
struct ParsedCommandLine {
    CommandLine options;
    std::string error;
};

// Reads the arguments after the program's name. Every problem is an error; --help and --version are
// answered only when the rest of the line is good.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// A scale as the options and the settings file write it: "2", "1.5" (no sign or exponent), from
// kLowestScale to kHighestScale.
bool parseScale(const std::string& text, double* scale);
// The scales' range as the help and the messages write it: "from 1 to 4".
std::string scaleRangeText();
// A volume: a whole number from 0 to 255.
bool parseVolume(const std::string& text, int* volume);

// An input delay: a whole number of ticks from 0 to kHighestDelay; false with why in `error`.
bool parseDelay(const std::string& text, int* delay, std::string* error);

// One line: how the program is called.
std::string usageLine();
// The whole help: usage, every option, and the keys.
std::string helpText();
// "kickabout VERSION".
std::string versionText();

#endif
