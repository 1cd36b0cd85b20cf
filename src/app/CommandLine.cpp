// CommandLine: a table of the options with their help, the parser that checks each value, and the help text.
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>

#include "assets/TickSounds.h"
#include "export/ClipTimes.h"
#include "export/VideoFile.h"
#include "input/KeyBindings.h"
#include "net/Address.h"

namespace {

enum OptionId { OptHelp, OptVersion, OptScale, OptFullscreen, OptSound, OptVolume, OptSaveSettings,
                OptRecord, OptReplay, OptExport, OptFrom, OptTo, OptHighlights, OptHost, OptPort, OptJoin, OptDelay,
                OptNoPortMapping };

struct OptionSpec {
    OptionId id;
    const char* name;
    const char* value;  // nullptr for an option without a value
    std::string help;
    const char* shortName = nullptr;  // the same option in one letter, as "-h"
};

const OptionSpec kOptions[] = {
    {OptHelp, "--help", nullptr, "show this help and exit", "-h"},
    {OptVersion, "--version", nullptr, "show the name and version and exit"},
    {OptScale, "--scale", "F", "a window F times 800x600, F from 1 to 4 (1.5 fits a 1080-line screen);\n"
                                     "                            a clip F times, F whole, 2 by default"},
    {OptFullscreen, "--fullscreen", nullptr, "fill the screen, the picture as large as fits (F11 switches)"},
    {OptSound, "--sound", "on|off", "start with the sound on or off (M switches)"},
    {OptVolume, "--volume", "N", "sound volume from 0 to 255"},
    {OptSaveSettings, "--save-settings", nullptr, "write the settings in effect to the settings file and exit"},
    {OptRecord, "--record", "FILE", "save each match played to FILE as a replay (FILE keeps the last)"},
    {OptReplay, "--replay", "FILE", "watch a saved match"},
    {OptExport, "--export", "OUT", "with --replay: write the match as a video file OUT (MP4) and exit"},
    {OptFrom, "--from", "M:SS", "with --export: start where the match clock shows M:SS (the kickoff if not given)"},
    {OptTo, "--to", "M:SS", "with --export: end where the match clock shows M:SS (the end if not given)"},
    {OptHighlights, "--highlights", nullptr, "with --export: every goal, from 8 s before it to the kickoff after"},
    {OptHost, "--host", nullptr, "host an online match (red here, blue at the other end)"},
    {OptPort, "--port", "N", "the UDP port to host on, 1 to " + std::to_string(kHighestPort) + " (with --host)"},
    {OptJoin, "--join", "HOST[:PORT]", "join an online match hosted at HOST (IPv4); alone, a game on this network"},
    {OptDelay, "--delay", "TICKS", "input delay of an online match, 0 to 8 ticks of 30 ms"},
    {OptNoPortMapping, "--no-port-mapping", nullptr, "when hosting, do not ask the router to open the port"},
};

const char* optionName(OptionId id) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.id == id) {
            return spec.name;
        }
    }
    return "";
}

const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& spec : kOptions) {
        if (name == spec.name || (spec.shortName != nullptr && name == spec.shortName)) {
            return &spec;
        }
    }
    return nullptr;
}

// Stores the number only when all of the text is one, in range.
bool wholeNumber(const std::string& text, int lowest, int highest, int* value) {
    const char* const end = text.data() + text.size();
    int number = 0;
    const std::from_chars_result parsed = std::from_chars(text.data(), end, number);
    if (parsed.ec != std::errc() || parsed.ptr != end || number < lowest || number > highest) {
        return false;
    }
    *value = number;
    return true;
}

// Digits, optionally a point and more digits: "2", "1.5". Nothing else (no signs, exponents or spaces).
bool plainDecimal(const std::string& text) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// HOST[:PORT]; the port stays unset when the text names none.
std::string parseJoin(const std::string& value, CommandLine* options) {
    std::string host;
    std::optional<uint16_t> port;
    std::string error;
    if (!parseHostPort(value, &host, &port, &error)) {
        return error;
    }
    options->joinHost = host;
    if (port) {
        options->joinPort = *port;
    }
    return "";
}

// Stores one option's value; returns why the value is refused, or "".
std::string apply(const OptionSpec& spec, const std::string& value, CommandLine* options) {
    int number = 0;
    switch (spec.id) {
        case OptHelp:
        case OptVersion:
        case OptHost:
            return "";
        case OptHighlights:
            options->highlights = true;
            return "";
        case OptFrom:
        case OptTo:
            if (!parseShownClock(value, &number)) {
                return "'" + value + "' is not a match clock time M:SS";
            }
            (spec.id == OptFrom ? options->exportFrom : options->exportTo) = number;
            return "";
        case OptFullscreen:
            options->fullscreen = true;
            return "";
        case OptSaveSettings:
            options->saveSettings = true;
            return "";
        case OptNoPortMapping:
            options->noPortMapping = true;
            return "";
        case OptScale:
            options->scale = 0.0;
            if (!parseScale(value, &*options->scale)) {
                return "'" + value + "' is not a number from 1 to 4";
            }
            return "";
        case OptSound:
            if (value != "on" && value != "off") {
                return "'" + value + "' is neither on nor off";
            }
            options->sound = value == "on";
            return "";
        case OptVolume:
            if (!parseVolume(value, &number)) {
                return "'" + value + "' is not a number from 0 to " + std::to_string(kFullVolume);
            }
            options->volume = number;
            return "";
        case OptRecord:
        case OptReplay:
        case OptExport:
            if (value.empty()) {
                return "the file name is empty";
            }
            (spec.id == OptRecord ? options->recordFile
                                  : spec.id == OptReplay ? options->replayFile : options->exportFile) = value;
            return "";
        case OptPort: {
            uint16_t port = 0;
            std::string error;
            if (!parsePort(value, &port, &error)) {
                return error;
            }
            options->port = port;
            return "";
        }
        case OptJoin:
            return parseJoin(value, options);
        case OptDelay: {
            std::string error;
            if (!parseDelay(value, &number, &error)) {
                return error;
            }
            options->delay = number;
            return "";
        }
    }
    return "";
}

// Options that cannot go together, and options that need another; "" when the set is good.
std::string combinationProblem(const std::set<OptionId>& given) {
    const auto has = [&](OptionId id) { return given.count(id) != 0; };
    const struct {
        OptionId first, second;
    } exclusive[] = {{OptHost, OptJoin}, {OptReplay, OptHost}, {OptReplay, OptJoin}, {OptRecord, OptReplay},
                     {OptScale, OptFullscreen}};
    for (const auto& pair : exclusive) {
        if (has(pair.first) && has(pair.second)) {
            return std::string(optionName(pair.first)) + " and " + optionName(pair.second) + " exclude each other";
        }
    }
    if (has(OptExport) && !has(OptReplay)) {
        return "--export needs --replay";
    }
    for (const OptionId part : {OptFrom, OptTo, OptHighlights}) {
        if (has(part) && !has(OptExport)) {
            return std::string(optionName(part)) + " needs --export";
        }
    }
    if (has(OptHighlights) && (has(OptFrom) || has(OptTo))) {
        return std::string("--highlights and ") + optionName(has(OptFrom) ? OptFrom : OptTo) + " exclude each other";
    }
    if (has(OptExport) && has(OptFullscreen)) {
        return "--export and --fullscreen exclude each other";
    }
    if (has(OptPort) && !has(OptHost)) {
        return "--port needs --host";
    }
    if (has(OptDelay) && !has(OptHost) && !has(OptJoin)) {
        return "--delay needs --host or --join";
    }
    for (const OptionId other : {OptRecord, OptReplay, OptHost, OptPort, OptJoin, OptDelay}) {
        if (has(OptSaveSettings) && has(other)) {
            return std::string("--save-settings and ") + optionName(other) + " exclude each other";
        }
    }
    return "";
}

// An exported clip is scaled by a whole factor, and the clock counts down from --from to --to.
std::string clipProblem(const CommandLine& options) {
    if (options.exportFile.empty()) {
        return "";
    }
    if (options.scale && *options.scale != static_cast<int>(*options.scale)) {
        return "--scale: a clip is scaled by a whole number from 1 to 4";
    }
    if (!hasVideoFileEnding(options.exportFile)) {
        return "--export: a clip is an MP4 file; name it with " + std::string(kVideoFileEnding) + ", not '" +
               options.exportFile + "'";
    }
    if (options.exportFrom && options.exportTo && *options.exportFrom < *options.exportTo) {
        return "--from " + shownClockText(*options.exportFrom) + " comes after --to " +
               shownClockText(*options.exportTo) + ": the clock counts down";
    }
    return "";
}

RunMode modeOf(const std::set<OptionId>& given) {
    const struct {
        OptionId option;
        RunMode mode;
    } order[] = {{OptHelp, RunMode::Help},       {OptVersion, RunMode::Version}, {OptSaveSettings, RunMode::SaveSettings},
                 {OptExport, RunMode::Export},   {OptReplay, RunMode::Replay},   {OptHost, RunMode::Host},       {OptJoin, RunMode::Join}};
    for (const auto& entry : order) {
        if (given.count(entry.option) != 0) {
            return entry.mode;
        }
    }
    return RunMode::Play;
}

}  // namespace

bool parseScale(const std::string& text, double* scale) {
    // Sixteen characters hold every scale anyone means.
    static constexpr size_t kLongestScale = 16;
    if (!plainDecimal(text) || text.size() > kLongestScale) {
        return false;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    if (value < kLowestScale || value > kHighestScale) {
        return false;
    }
    *scale = value;
    return true;
}

bool parseVolume(const std::string& text, int* volume) {
    return wholeNumber(text, 0, kFullVolume, volume);
}

bool parseDelay(const std::string& text, int* delay, std::string* error) {
    if (!wholeNumber(text, 0, kHighestDelay, delay)) {
        *error = "'" + text + "' is not a number from 0 to " + std::to_string(kHighestDelay);
        return false;
    }
    return true;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    std::set<OptionId> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionSpec* const spec = findOption(name);
        if (spec == nullptr) {
            parsed.error = arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + arg + "'";
            return parsed;
        }
        std::string value;
        // --join with no address looks for games on the local network.
        const bool findGame = spec->id == OptJoin && equals == std::string::npos &&
                              (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0);
        if (spec->value == nullptr || findGame) {
            if (equals != std::string::npos) {
                parsed.error = name + " takes no value";
                return parsed;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            parsed.error = name + " needs a value " + spec->value;
            return parsed;
        }
        if (!given.insert(spec->id).second) {
            parsed.error = name + " given twice";
            return parsed;
        }
        const std::string problem = findGame ? "" : apply(*spec, value, &parsed.options);
        if (!problem.empty()) {
            parsed.error = name + ": " + problem;
            return parsed;
        }
    }
    parsed.error = combinationProblem(given);
    if (parsed.error.empty()) {
        parsed.error = clipProblem(parsed.options);
    }
    parsed.options.mode = modeOf(given);
    return parsed;
}

std::string usageLine() {
    return "usage: kickabout [--scale F | --fullscreen] [--sound on|off] [--volume N] [--save-settings]\n"
           "                 [--record FILE | --replay FILE] [--host [--port N] | --join [HOST[:PORT]]] [--delay TICKS]\n"
           "                 [--no-port-mapping]\n"
           "                 [--replay FILE --export OUT [--from M:SS] [--to M:SS] [--highlights]]\n"
           "                 [-h | --help] [--version]\n";
}

static std::string optionsHelp() {
    std::string text = "Options:\n";
    for (const OptionSpec& spec : kOptions) {
        std::string left = std::string("  ") + (spec.shortName != nullptr ? std::string(spec.shortName) + ", " : "") +
                           spec.name + (spec.value != nullptr ? std::string(" ") + spec.value : "");
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + spec.help + "\n";
    }
    return text;
}

static std::string sideKeysHelp(const char* title, const SideKeys& keys) {
    std::string text = std::string("  ") + title + ":";
    for (int action = 0; action < kSideActionCount; ++action) {
        text += std::string(action == 0 ? " " : ", ") + sideActionName(action) + " " + keyNames(keys[action]);
    }
    return text + "\n";
}

std::string helpText() {
    const KeyBindings& keys = defaultKeyBindings();
    return usageLine() + "\nArcade football for one or two players.\n\n" + optionsHelp() +
           "\nKeys (the defaults; the settings file can change the sides' keys):\n"
           "  menu: Up and Down move, Enter chooses; Escape leaves a match for the menu\n" +
           sideKeysHelp("red", keys.red) + sideKeysHelp("blue (and joystick 0)", keys.blue) +
           "  P pauses and resumes a match, M mutes and unmutes, F11 switches window and full screen\n"
           "  S on a result screen, or on the menu after a match, saves that match as a replay\n"
           "  watching a replay: Space or P pauses, Left and Right go 10 s back and on, Up and Down\n"
           "    change the speed, Home goes to the kickoff, E saves the last 15 s as a video beside the\n"
           "    replays, Escape ends\n"
           "  mouse during play: left button puts the ball under the pointer\n"
           "\nSettings are read from $XDG_CONFIG_HOME/kickabout/settings.cfg (or ~/.config/kickabout/settings.cfg);\n"
           "options given here override them. See kickabout(6).\n";
}

std::string versionText() {
    return std::string("kickabout ") + KICKABOUT_VERSION + "\n";
}
