// CommandLine: a table of the options with their help, the parser that checks each value, and the help text.
#include "app/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <set>

#include "assets/TickSounds.h"
#include "camera/Camera.h"
#include "export/ClipExport.h"
#include "export/ClipTimes.h"
#include "export/Highlights.h"
#include "export/VideoWriter.h"
#include "files/OneLine.h"
#include "input/KeyBindings.h"
#include "modes/ReplayViewer.h"
#include "net/Address.h"

namespace {

// Turns the program's arguments into a set of options, a run mode and, when something is wrong,
// one line saying what. A single table describes the options: getopt_long's own table, the storing
// of values and the help text are made from it. The words are read in order, each value checked
// and stored as it comes; only then are the options judged together and the mode chosen. The first
// problem found is the one reported. Reading uses getopt's global state, so two threads must not
// parse at once.
enum OptionId { OptHelp, OptVersion, OptPads, OptScale, OptFullscreen, OptSound, OptVolume, OptSaveSettings,
                OptRecord, OptReplay, OptExport, OptFrom, OptTo, OptHighlights, OptHost, OptPort, OptJoin, OptDelay,
                OptNoPortMapping, OptClassic, OptLength, OptDifficulty };

using StoreValue = std::string (*)(const std::string& value, CommandLine* options);

// A null value marks an option that takes none, and the name must begin with "--", which
// longOptions cuts off. The store function returns the reason for a refusal, or "" when it
// accepted.
struct OptionSpec {
    OptionId id;
    const char* name;
    const char* value;  // nullptr for an option without a value
    std::string help;
    StoreValue store;
    char letter = 0;  // the same option as one letter ("-h"), or 0
};


// Stores the number only when all of the text is one, in range.
bool wholeNumber(const std::string& text, int lowest, int highest, int* value) {
    const char* const end = text.data() + text.size();
    int number = 0;
    const std::from_chars_result parsed = std::from_chars(text.data(), end, number);
    // "12x" stops before the end, an empty text or a number too large for int sets ec, and "-5" is
    // read but falls to the range check. The caller's value is left alone in all these cases.
    if (parsed.ec != std::errc() || parsed.ptr != end || number < lowest || number > highest) {
        return false;
    }
    *value = number;
    return true;
}

// Digits, optionally a point and more digits: "2", "1.5". Nothing else (no signs, exponents or spaces).
bool plainDecimal(const std::string& text) {
    size_t i = 0;
    // Moves i past a run of digits and tells whether there was at least one, which is what refuses
    // ".5" and "2.".
    const auto digits = [&] {
        const size_t start = i;
        // isdigit is undefined for negative values, which a plain char beyond ASCII may have;
        // hence the cast.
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

// How each option stores its value in the options: "" when it is stored, else why the value is refused.
std::string storeNothing(const std::string&, CommandLine*) {
    // For options whose presence is all that counts: readArguments notes them in its set of given
    // options, and modeOf reads them there.
    return "";
}

std::string storeFullscreen(const std::string&, CommandLine* options) {
    options->fullscreen = true;
    return "";
}

std::string storeNoPortMapping(const std::string&, CommandLine* options) {
    options->noPortMapping = true;
    return "";
}

std::string storeClassic(const std::string&, CommandLine* options) {
    options->classic = true;
    return "";
}

std::string storeHighlights(const std::string&, CommandLine* options) {
    options->highlights = true;
    return "";
}

std::string storeScale(const std::string& value, CommandLine* options) {
    // Parsed into a local first, so a refused value leaves the option unset, which clipProblem can
    // tell from a given one.
    double scale = 0.0;
    if (!parseScale(value, &scale)) {
        return "'" + value + "' is not a number " + scaleRangeText();
    }
    options->scale = scale;
    return "";
}

std::string storeSound(const std::string& value, CommandLine* options) {
    if (value != "on" && value != "off") {
        return "'" + value + "' is neither on nor off";
    }
    options->sound = value == "on";
    return "";
}

std::string storeVolume(const std::string& value, CommandLine* options) {
    int volume = 0;
    if (!parseVolume(value, &volume)) {
        return "'" + value + "' is not a number from 0 to " + std::to_string(kFullVolume);
    }
    options->volume = volume;
    return "";
}

std::string storeLength(const std::string& value, CommandLine* options) {
    int ticks = 0;
    if (!lengthOfText(value, &ticks)) {
        return "'" + value + "' is not one of " + minutesList() + " (minutes)";
    }
    options->lengthTicks = ticks;
    return "";
}

std::string storeDifficulty(const std::string& value, CommandLine* options) {
    Level level = Level::Normal;
    if (!levelOfName(value, &level)) {
        return "'" + value + "' is not one of " + levelList();
    }
    options->difficulty = level;
    return "";
}

// A file name, which cannot be empty.
std::string storeFile(const std::string& value, std::string* file) {
    // "--export=" arrives here as an empty text. It has to be refused, because clipProblem takes
    // an empty export file to mean that no export was asked for.
    if (value.empty()) {
        return "the file name is empty";
    }
    *file = value;
    return "";
}

std::string storeRecord(const std::string& value, CommandLine* options) {
    return storeFile(value, &options->recordFile);
}

std::string storeReplay(const std::string& value, CommandLine* options) {
    return storeFile(value, &options->replayFile);
}

std::string storeExport(const std::string& value, CommandLine* options) {
    return storeFile(value, &options->exportFile);
}

// A match clock time M:SS, kept as the clock value it shows.
std::string storeClock(const std::string& value, std::optional<int>* clock) {
    int shown = 0;
    if (!parseShownClock(value, &shown)) {
        return "'" + value + "' is not a match clock time M:SS";
    }
    *clock = shown;
    return "";
}

std::string storeFrom(const std::string& value, CommandLine* options) {
    return storeClock(value, &options->exportFrom);
}

std::string storeTo(const std::string& value, CommandLine* options) {
    return storeClock(value, &options->exportTo);
}

std::string storePort(const std::string& value, CommandLine* options) {
    uint16_t port = 0;
    std::string error;
    // parsePort words its own reason, which is passed on unchanged; readArguments puts the
    // option's name before it.
    if (!parsePort(value, &port, &error)) {
        return error;
    }
    options->port = port;
    return "";
}

// HOST[:PORT]; the port stays unset when the text names none, and no text at all looks for a game on
// the local network.
std::string storeJoin(const std::string& value, CommandLine* options) {
    std::string host;
    std::optional<uint16_t> port;
    std::string error;
    if (!parseHostPort(value, &host, &port, &error)) {
        return error;
    }
    options->joinHost = host;
    // Without a port in the text, joinPort keeps the value it had.
    if (port) {
        options->joinPort = *port;
    }
    return "";
}

std::string storeDelay(const std::string& value, CommandLine* options) {
    int delay = 0;
    std::string error;
    if (!parseDelay(value, &delay, &error)) {
        return error;
    }
    options->delay = delay;
    return "";
}

// The order here is the order of the help text. Limits such as kFullVolume and kHighestDelay are
// written into the help from the same constants the parsers check, so changing one changes both.
const OptionSpec kOptions[] = {
    {OptHelp, "--help", nullptr, "show this help and exit", storeNothing, 'h'},
    {OptVersion, "--version", nullptr, "show the name and version and exit", storeNothing},
    {OptPads, "--pads", nullptr, "list the gamepads found (name, type, side) and exit", storeNothing},
    {OptScale, "--scale", "F", "a window F times " + std::to_string(kFrameWidth) + "x" + std::to_string(kFrameHeight) +
                                   ", F " + scaleRangeText() +
                                   " (1.5 fits a 1080-line screen);\n"
                                   "                            a clip F times, F whole, " +
                                   std::to_string(kDefaultClipScale) + " by default",
     storeScale},
    {OptFullscreen, "--fullscreen", nullptr, "fill the screen, the picture as large as fits (F11 switches)", storeFullscreen},
    {OptSound, "--sound", "on|off", "start with the sound on or off (M switches)", storeSound},
    {OptVolume, "--volume", "N", "sound volume from 0 to " + std::to_string(kFullVolume), storeVolume},
    {OptLength, "--length", "MINUTES", "a match's real length: " + minutesList() + " minutes (9 is the designed match)",
     storeLength},
    {OptDifficulty, "--difficulty", "LEVEL", "the computer's play on the sides no person steers: " + levelList(),
     storeDifficulty},
    {OptClassic, "--classic", nullptr, "the match as first designed: no goal banner, instant replay, score band or whistles",
     storeClassic},
    {OptSaveSettings, "--save-settings", nullptr, "write the settings in effect to the settings file and exit",
     storeNothing},
    {OptRecord, "--record", "FILE", "save each match played to FILE as a replay (FILE keeps the last)", storeRecord},
    {OptReplay, "--replay", "FILE", "watch a saved match", storeReplay},
    {OptExport, "--export", "OUT", "with --replay: write the match as a video file OUT (MP4) and exit", storeExport},
    {OptFrom, "--from", "M:SS", "with --export: start where the match clock shows M:SS (the kickoff if not given)",
     storeFrom},
    {OptTo, "--to", "M:SS", "with --export: end where the match clock shows M:SS (the end if not given)", storeTo},
    {OptHighlights, "--highlights", nullptr,
     "with --export: every goal, from " + std::to_string(wholeSecondsOfTicks(kTicksBeforeGoal)) +
         " s before it to the kickoff after",
     storeHighlights},
    {OptHost, "--host", nullptr, "host an online match (red here, blue at the other end)", storeNothing},
    {OptPort, "--port", "N", "the UDP port to host on, 1 to " + std::to_string(kHighestPort) + " (with --host)", storePort},
    {OptJoin, "--join", "HOST[:PORT]", "join an online match hosted at HOST (IPv4); alone, a game on this network",
     storeJoin},
    {OptDelay, "--delay", "TICKS",
     "input delay of an online match, 0 to " + std::to_string(kHighestDelay) + " ticks of " +
         std::to_string(kTickMilliseconds) + " ms",
     storeDelay},
    {OptNoPortMapping, "--no-port-mapping", nullptr, "when hosting, do not ask the router to open the port",
     storeNoPortMapping},
};

const char* optionName(OptionId id) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.id == id) {
            return spec.name;
        }
    }
    return "";
}

// Compares whole names, so "--help" and "-h" both find the help option while "--hel" finds
// nothing.
const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& spec : kOptions) {
        if (name == spec.name || (spec.letter != 0 && name == std::string("-") + spec.letter)) {
            return &spec;
        }
    }
    return nullptr;
}

// Options that cannot go together, and options that need another; "" when the set is good.
std::string combinationProblem(const std::set<OptionId>& given) {
    const auto has = [&](OptionId id) { return given.count(id) != 0; };
    const struct {
        OptionId first, second;
    } exclusive[] = {{OptHost, OptJoin}, {OptReplay, OptHost}, {OptReplay, OptJoin}, {OptRecord, OptReplay},
                     {OptScale, OptFullscreen}};
    // The pairs are tried in the order listed: with --replay, --host and --join all given, the
    // message names --host and --join.
    for (const auto& pair : exclusive) {
        if (has(pair.first) && has(pair.second)) {
            return std::string(optionName(pair.first)) + " and " + optionName(pair.second) + " exclude each other";
        }
    }
    if (has(OptExport) && !has(OptReplay)) {
        return "--export needs --replay";
    }
    // Each of these needs --export, which itself needs --replay by the check above, so a clip's
    // part cannot be asked for without a match to take it from.
    for (const OptionId part : {OptFrom, OptTo, OptHighlights}) {
        if (has(part) && !has(OptExport)) {
            return std::string(optionName(part)) + " needs --export";
        }
    }
    // With both --from and --to given, the message names --from.
    if (has(OptHighlights) && (has(OptFrom) || has(OptTo))) {
        return std::string("--highlights and ") + optionName(has(OptFrom) ? OptFrom : OptTo) + " exclude each other";
    }
    // --scale stays allowed with --export, where it sets the clip's size.
    if (has(OptExport) && has(OptFullscreen)) {
        return "--export and --fullscreen exclude each other";
    }
    if (has(OptPort) && !has(OptHost)) {
        return "--port needs --host";
    }
    if (has(OptDelay) && !has(OptHost) && !has(OptJoin)) {
        return "--delay needs --host or --join";
    }
    // --export is not listed because it needs --replay, which is; --from, --to and --highlights
    // are covered through --export in the same way.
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
    // The cast drops the fraction: 1.5 becomes 1 and differs, so it is refused, while 2.0 passes.
    // A window may still have 1.5, since this is reached only for an export.
    if (options.scale && *options.scale != static_cast<int>(*options.scale)) {
        return "--scale: a clip is scaled by a whole number " + scaleRangeText();
    }
    if (!hasVideoFileEnding(options.exportFile)) {
        return "--export: a clip is an MP4 file; name it with " + std::string(kVideoFileEnding) + ", not '" +
               options.exportFile + "'";
    }
    // A start of 8:00 and an end of 7:30 is good; 1:00 to 2:00 is refused. Equal times pass.
    if (options.exportFrom && options.exportTo && *options.exportFrom < *options.exportTo) {
        return "--from " + shownClockText(*options.exportFrom) + " comes after --to " +
               shownClockText(*options.exportTo) + ": the clock counts down";
    }
    return "";
}

// The first entry that was given decides. --export must stand before --replay, as the two are
// always given together and the match would otherwise be watched instead of written.
RunMode modeOf(const std::set<OptionId>& given) {
    const struct {
        OptionId option;
        RunMode mode;
    } order[] = {{OptHelp, RunMode::Help},       {OptVersion, RunMode::Version}, {OptPads, RunMode::Pads}, {OptSaveSettings, RunMode::SaveSettings},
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
    // The check of the form comes before strtod, which by itself would also take "1e1", "inf",
    // hexadecimal numbers or leading spaces.
    if (!plainDecimal(text) || text.size() > kLongestScale) {
        return false;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // Both limits are themselves allowed.
    if (value < kLowestScale || value > kHighestScale) {
        return false;
    }
    *scale = value;
    return true;
}

std::string scaleRangeText() {
    // to_string of a double would print six decimals. The cast to int avoids that and is exact
    // only while both limits are whole numbers.
    return "from " + std::to_string(static_cast<int>(kLowestScale)) + " to " + std::to_string(static_cast<int>(kHighestScale));
}

bool parseVolume(const std::string& text, int* volume) {
    return wholeNumber(text, 0, kFullVolume, volume);
}

bool parseDelay(const std::string& text, int* delay, std::string* error) {
    // On failure only the error is written and the delay keeps its value; on success the error is
    // not touched.
    if (!wholeNumber(text, 0, kHighestDelay, delay)) {
        *error = "'" + text + "' is not a number from 0 to " + std::to_string(kHighestDelay);
        return false;
    }
    return true;
}

namespace {

// getopt_long's table made from ours: each option's value required, none, or (--join) optional. What it
// returns is not used to tell the options apart: the word itself names the option, as getopt_long would
// also take a shortening of a name.
std::vector<option> longOptions() {
    std::vector<option> table;
    for (const OptionSpec& spec : kOptions) {
        // --join may stand alone, so its value is optional. getopt_long then accepts one only
        // after '=', and joinValue fetches it when it is the next word.
        const int takes = spec.value == nullptr ? no_argument : spec.id == OptJoin ? optional_argument : required_argument;
        // The name goes in without its two dashes. With a null flag and the value 0, getopt_long
        // returns 0 for every long option it accepts, which wordProblem treats as no problem.
        table.push_back({spec.name + 2, takes, nullptr, 0});
    }
    // getopt_long finds the end of the table by this entry of zeros.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// getopt_long's short options: the flags above, then each option's letter (none of them takes a value).
std::string shortOptions() {
    // The result is "-:h" while --help alone has a letter.
    std::string letters = "-:";
    for (const OptionSpec& spec : kOptions) {
        if (spec.letter != 0) {
            letters += spec.letter;
        }
    }
    return letters;
}

// The option a word names exactly (getopt_long would also take a shortening), or null.
const OptionSpec* namedOption(const std::string& word) {
    // "--scale=2" is looked up as "--scale"; without a '=' the whole word is used.
    return findOption(word.substr(0, word.find('=')));
}

// Why getopt_long stopped at `word`, which it returned as `code`, in our words; "" when it did not.
std::string wordProblem(const std::string& word, int code) {
    // The name is checked before the code, because getopt_long reports success for a shortened
    // name such as "--vol", which is to be refused as unknown.
    const OptionSpec* const spec = namedOption(word);
    if (spec == nullptr) {
        const std::string name = word.substr(0, word.find('='));
        // "--foo=3" gives unknown option '--foo', while a word without a leading dash is quoted
        // whole as an unexpected argument.
        return word.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + word + "'";
    }
    // Only an option that requires a value can bring this code, so spec->value is not null here.
    if (code == ':') {
        return std::string(spec->name) + " needs a value " + spec->value;
    }
    // For a name the table knows, this code means a value was attached where none belongs, as in
    // "--classic=1".
    if (code == '?') {
        return std::string(spec->name) + " takes no value";
    }
    return "";
}

// --join's address when it is the next word rather than after '='; --join alone, or before another
// option, looks for a game on the local network.
std::optional<std::string> joinValue(const char* attached, int argc, char* const argv[]) {
    if (attached != nullptr) {
        return std::string(attached);
    }
    // Moving optind on takes the word away from getopt_long, which would otherwise hand it back
    // next as an unexpected argument.
    if (optind < argc && std::string(argv[optind]).rfind("--", 0) != 0) {
        return std::string(argv[optind++]);
    }
    return std::nullopt;
}

}  // namespace

// Returns at the first word that is wrong, with the options stored so far and the mode not yet
// chosen, so the error must be looked at before anything else in the result.
static ParsedCommandLine readArguments(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    // Stands where main's argv holds the program's name, which getopt_long skips.
    std::vector<std::string> words = {"kickabout"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers lead into the strings of words, which must therefore not grow or change
        // until reading is done.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const std::vector<option> table = longOptions();
    std::set<OptionId> given;
    // '-' keeps the words in order, handing back any that is not an option; ':' tells a missing value
    // apart; then the options' letters.
    optind = 0;
    // Keeps getopt_long from printing messages of its own; wordProblem supplies them.
    opterr = 0;
    for (;;) {
        // Taken before the call, which moves optind on: for "--scale 2" as the first words, at is
        // 1 and optind is 3 afterwards. On the first turn optind is still 0, and max makes it the
        // first argument.
        const int at = std::max(optind, 1);
        const int code = getopt_long(argc, argv.data(), shortOptions().c_str(), table.data(), nullptr);
        if (code == -1) {
            // getopt_long also ends at a bare "--", leaving optind just after it. The word before
            // optind is then that "--", which is reported as an unknown option rather than
            // silently ending the options.
            if (optind < argc || (optind > 1 && words[optind - 1] == "--")) {
                parsed.error = wordProblem(words[optind - 1], '?');
            }
            break;
        }
        const std::string word = words[at];
        parsed.error = wordProblem(word, code);
        if (!parsed.error.empty()) {
            return parsed;
        }
        // Cannot be null: wordProblem has already returned an error for a word that names no
        // option.
        const OptionSpec& spec = *namedOption(word);
        // insert tells whether the option was new. "-h --help" counts as twice, since both carry
        // the same id.
        if (!given.insert(spec.id).second) {
            parsed.error = std::string(spec.name) + " given twice";
            return parsed;
        }
        // No value at all is possible only for --join alone; any other option without one gets an
        // empty text, so its store function still runs.
        const std::optional<std::string> value =
            spec.id == OptJoin ? joinValue(optarg, argc, argv.data()) : std::string(optarg != nullptr ? optarg : "");
        // For --join alone nothing is stored, and joinHost stays as it was.
        const std::string problem = value ? spec.store(*value, &parsed.options) : "";
        if (!problem.empty()) {
            parsed.error = std::string(spec.name) + ": " + problem;
            return parsed;
        }
    }
    // Judged only after the last word, so the order in which options are typed does not matter:
    // --port may come before --host.
    if (parsed.error.empty()) {
        parsed.error = combinationProblem(given);
    }
    if (parsed.error.empty()) {
        parsed.error = clipProblem(parsed.options);
    }
    // Set even when the combination was refused, so a mode does not mean the arguments were good.
    parsed.options.mode = modeOf(given);
    return parsed;
}

// Written out by hand, unlike the list of options: an option added to kOptions must be added here
// too.
std::string usageLine() {
    return "usage: kickabout [--scale F | --fullscreen] [--sound on|off] [--volume N] [--classic] [--save-settings]\n"
           "                 [--length MINUTES] [--difficulty easy|normal|hard]\n"
           "                 [--record FILE | --replay FILE] [--host [--port N] | --join [HOST[:PORT]]] [--delay TICKS]\n"
           "                 [--no-port-mapping]\n"
           "                 [--replay FILE --export OUT [--from M:SS] [--to M:SS] [--highlights]]\n"
           "                 [-h | --help] [--version] [--pads]\n";
}

static std::string optionsHelp() {
    std::string text = "Options:\n";
    for (const OptionSpec& spec : kOptions) {
        std::string left = std::string("  ") + (spec.letter != 0 ? std::string("-") + spec.letter + ", " : "") +
                           spec.name + (spec.value != nullptr ? std::string(" ") + spec.value : "");
        // Pads the left column to 28 characters, but leaves at least two spaces after a longer
        // one: 12 characters grow to 28, and 30 would grow to 32.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + spec.help + "\n";
    }
    return text;
}

static std::string sideKeysHelp(const char* title, const SideKeys& keys) {
    std::string text = std::string("  ") + title + ":";
    for (int action = 0; action < kSideActionCount; ++action) {
        // Actions are numbered from 0, and the same number picks both the action's name and its
        // key. The first follows the title after a space, the others after a comma.
        text += std::string(action == 0 ? " " : ", ") + sideActionName(action) + " " + keyNames(keys[action]);
    }
    return text + "\n";
}

std::string helpText() {
    // The help shows the default keys even when the settings file has changed them, as its heading
    // says.
    const KeyBindings& keys = defaultKeyBindings();
    return usageLine() + "\nArcade football for one or two players.\n\n" + optionsHelp() +
           "\nKeys (the defaults; the settings file can change the sides' keys):\n"
           "  menu: Up and Down move, Enter chooses; Escape leaves a match for the menu\n" +
           sideKeysHelp("red", keys.red) + sideKeysHelp("blue (and the first gamepad)", keys.blue) +
           "  gamepads: the first plays blue, a second red; the stick or D-pad runs, A (Cross) passes,\n"
           "    B (Circle) shoots, X (Square) switches; --pads lists them\n" +
           "  P pauses and resumes a match, M mutes and unmutes, F11 switches window and full screen\n"
           "  S on a result screen, or on the menu after a match, saves that match as a replay;\n"
           "    R on a result screen watches it again; any key or button skips a goal's instant replay\n"
           "  watching a replay: Space or P pauses, Left and Right go " + std::to_string(kSeekSeconds) +
           " s back and on, Up and Down\n"
           "    change the speed (" + speedRangeText() + "), Home goes to the kickoff, E saves the last " +
           std::to_string(kViewerClipSeconds) + " s as a video\n"
           "    beside the replays, H hides and shows these keys on the screen, Escape ends\n"
           "  mouse during play: left button puts the ball under the pointer\n"
           "\nSettings are read from $XDG_CONFIG_HOME/kickabout/settings.cfg (or ~/.config/kickabout/settings.cfg);\n"
           "options given here override them. See kickabout(6).\n";
}

std::string versionText() {
    return std::string("kickabout ") + KICKABOUT_VERSION + "\n";
}

// The reason quotes what was typed: kept on one line, whatever an argument holds.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed = readArguments(args);
    // Only the message is changed; file names and other values in the options stay as they were
    // typed.
    parsed.error = oneLine(parsed.error);
    return parsed;
}
