// Settings: the file read and written with the library's configuration calls, each value checked.
#include "app/Settings.h"

#include <allegro.h>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "files/Folders.h"
#include "files/WholeFile.h"
#include "net/Address.h"
#include "render/ShadowedText.h"

// Far larger than any settings file we write; a larger file is not read at all.
static constexpr off_t kLargestFile = 64 * 1024;
// The reader and the writer share these section names, so a changed name would make the entries of
// existing files read as unset.
static constexpr char kDisplaySection[] = "display";
static constexpr char kSoundSection[] = "sound";
static constexpr char kRedSection[] = "red";
static constexpr char kBlueSection[] = "blue";
static constexpr char kOnlineSection[] = "online";
static constexpr char kJoystickSection[] = "joystick";
static constexpr char kMatchSection[] = "match";
static constexpr char kPadsSection[] = "pads";

// XDG_CONFIG_HOME counts only as an absolute path; otherwise HOME is used, so HOME=/home/me gives
// /home/me/.config/kickabout/settings.cfg. The result is empty when neither will do:
// readSettings() then returns the defaults and writeSettings() fails with an error.
std::string settingsPath() {
    const char* const config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::string(config) + "/kickabout/settings.cfg";
    }
    const char* const home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/kickabout/settings.cfg";
    }
    return "";
}

namespace {

// The file's values as text, read while our file is the library's configuration.
class ConfigReader {
public:
    // The list belongs to the caller and must outlive the reader. The read methods append to it
    // and carry on, so one bad entry does not stop the others from being read.
    explicit ConfigReader(std::vector<std::string>* problems) : problems(problems) {}

    // A missing entry and an empty one both give "", which the read methods take as not set,
    // without reporting a problem. The value is copied, so it stays valid after the library's
    // configuration is switched back.
    std::string text(const char* section, const char* name) const {
        const char* const value = get_config_string(section, name, nullptr);
        return value != nullptr ? value : "";
    }

    void readScale(double* scale) const {
        const std::string value = text(kDisplaySection, "scale");
        if (!value.empty() && !parseScale(value, scale)) {
            problems->push_back("scale '" + value + "' is not a number " + scaleRangeText());
        }
    }

    // The match is exact, case included: with "yes" and "no" as the words, "Yes" is reported and
    // the result keeps the value it came with.
    void readSwitch(const char* section, const char* name, const char* on, const char* off, bool* result) const {
        const std::string value = text(section, name);
        if (value == on || value == off) {
            *result = value == on;
        } else if (!value.empty()) {
            problems->push_back(std::string(name) + " '" + value + "' is neither " + on + " nor " + off);
        }
    }

    void readVolume(int* volume) const {
        const std::string value = text(kSoundSection, "volume");
        if (!value.empty() && !parseVolume(value, volume)) {
            problems->push_back("volume '" + value + "' is not a number from 0 to " + std::to_string(kFullVolume));
        }
    }

    void readPort(uint16_t* port) const {
        const std::string value = text(kOnlineSection, "port");
        std::string error;
        if (!value.empty() && !parsePort(value, port, &error)) {
            problems->push_back(error);
        }
    }

    void readDelay(int* delay) const {
        const std::string value = text(kOnlineSection, "delay");
        std::string error;
        if (!value.empty() && !parseDelay(value, delay, &error)) {
            problems->push_back("delay: " + error);
        }
    }

    // The two entries are checked independently, so a bad length does not keep a good difficulty
    // from being read.
    void readMatch(int* ticks, Level* difficulty) const {
        const std::string length = text(kMatchSection, "length");
        if (!length.empty() && !lengthOfText(length, ticks)) {
            problems->push_back("length '" + length + "' is not one of " + minutesList() + " (minutes)");
        }
        const std::string level = text(kMatchSection, "difficulty");
        if (!level.empty() && !levelOfName(level, difficulty)) {
            problems->push_back("difficulty '" + level + "' is not one of " + levelList());
        }
    }

    // A team by its name.
    void readTeam(const char* name, int* team) const {
        const std::string value = text(kMatchSection, name);
        if (value.empty()) {
            return;
        }
        // The file holds the team's name while the settings hold its index in kTeams, so a saved
        // choice survives a reordering of that table but not a renamed team.
        for (int candidate = 0; candidate < kTeamCount; ++candidate) {
            if (value == kTeams[candidate].name) {
                *team = candidate;
                return;
            }
        }
        problems->push_back(std::string(name) + " '" + value + "' is no team");
    }

    // A server's HOST[:PORT], kept as written when it reads as one.
    void readServer(const char* name, std::string* server) const {
        const std::string value = text(kOnlineSection, name);
        std::string host;
        std::optional<uint16_t> port;
        std::string error;
        if (value.empty()) {
            return;
        }
        if (parseHostPort(value, &host, &port, &error)) {
            *server = value;
        } else {
            problems->push_back(std::string(name) + " '" + shortenedInTheMiddle(value, kLongestShownEntry) + "': " + error);
        }
    }

    // A user name or password: printable, no spaces, kLongestCredential characters at most. The
    // problem named never repeats a password.
    void readCredential(const char* name, bool secret, std::string* credential) const {
        const std::string value = text(kOnlineSection, name);
        // Bytes from 0x80 up fail on either kind of char: they are negative where char is signed
        // and above 127 where it is not. DEL, which is 127, fails too.
        const bool printable = std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 127; });
        if (value.empty()) {
            return;
        }
        if (printable && value.size() <= kLongestCredential) {
            *credential = value;
        } else {
            problems->push_back(std::string(name) + (secret ? "" : " '" + shortenedInTheMiddle(value, kLongestShownEntry) + "'") +
                                " is not up to " + std::to_string(kLongestCredential) +
                                " printable characters without spaces");
        }
    }

    // Each action is taken whole or not at all: one unknown name or one key too many leaves that
    // action's present keys in place, while the other actions are still read.
    void readSide(const char* section, SideKeys* keys) const {
        for (int action = 0; action < kSideActionCount; ++action) {
            const std::string value = text(section, sideActionName(action));
            if (value.empty()) {
                continue;
            }
            std::vector<int> codes;
            std::istringstream names(value);
            std::string problem;
            // Names are split at white space, and the loop ends at the first unknown one. The 0
            // pushed for that name does no harm, since the codes are used only when there is no
            // problem.
            for (std::string name; names >> name && problem.empty();) {
                if (keyCode(name) == 0) {
                    problem = "'" + name + "' is no key";
                }
                codes.push_back(keyCode(name));
            }
            if (problem.empty() && codes.size() > static_cast<size_t>(kKeysPerAction)) {
                problem = "more than " + std::to_string(kKeysPerAction) + " keys";
            }
            if (problem.empty()) {
                (*keys)[action] = codes;
            } else {
                problems->push_back(std::string(section) + " " + sideActionName(action) + ": " + problem);
            }
        }
    }

    // The button numbers by blue's action name: "pass = 0".
    void readButtons(JoystickButtons* buttons) const {
        // The button list counts from 0 but its actions from kFirstButtonAction, so index 0 is
        // that action. writeButtons() uses the same shift, and the two must agree.
        for (int index = 0; index < kButtonActionCount; ++index) {
            const char* const name = sideActionName(kFirstButtonAction + index);
            const std::string value = text(kJoystickSection, name);
            if (!value.empty() && !parseButton(value, &(*buttons)[index])) {
                problems->push_back(std::string("joystick ") + name + " '" + value + "' is not a button from 0 to " +
                                    std::to_string(kJoystickButtons - 1));
            }
        }
    }

    // The whole text must be one number in range. "12x" is refused because parsing stops before
    // the end, and a number too large for an int sets an error code. An empty value fails to parse
    // as well, but is passed over in silence as not set.
    void readDeadZone(int* deadZone) const {
        const std::string value = text(kPadsSection, "dead_zone");
        int number = 0;
        const char* const end = value.data() + value.size();
        const std::from_chars_result parsed = std::from_chars(value.data(), end, number);
        if (parsed.ec == std::errc() && parsed.ptr == end && number >= kLeastDeadZone && number <= kMostDeadZone) {
            *deadZone = number;
        } else if (!value.empty()) {
            problems->push_back("dead_zone '" + value + "' is not a number from " + std::to_string(kLeastDeadZone) +
                                " to " + std::to_string(kMostDeadZone));
        }
    }

    // Space-separated HOST:PORT entries; one that is no address is left out, and so is a repeat.
    void readRecentAddresses(std::vector<std::string>* recent) const {
        std::istringstream entries(text(kOnlineSection, "recent_addresses"));
        for (std::string entry; entries >> entry;) {
            std::string host;
            std::optional<uint16_t> port;
            std::string error;
            if (parseHostPort(entry, &host, &port, &error)) {
                // The port is filled in before comparing, so an entry without a port and the same
                // host with kDefaultPort written out count as one address.
                const std::string address = hostPortText(host, port.value_or(kDefaultPort));
                // The first entries in the file win; further good addresses beyond
                // kRecentAddresses are dropped without a problem being reported.
                if (std::find(recent->begin(), recent->end(), address) == recent->end() &&
                    recent->size() < kRecentAddresses) {
                    recent->push_back(address);
                }
            } else {
                problems->push_back("recent address '" + shortenedInTheMiddle(entry, kLongestShownEntry) +
                                    "': " + error);
            }
        }
    }

private:
    // Accepts a decimal number with nothing after it: "3" gives 3, while "3a" leaves the end
    // pointer on the "a" and is refused. A number too large for long comes back from strtol as the
    // nearest limit, which the range check turns away. The button is written only on success.
    static bool parseButton(const std::string& value, int* button) {
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || *end != '\0' || number < 0 || number >= kJoystickButtons) {
            return false;
        }
        *button = static_cast<int>(number);
        return true;
    }

    // A bad entry is named by at most this many characters of it.
    static constexpr size_t kLongestShownEntry = 40;
    std::vector<std::string>* problems;
};

// The longest line the file may have, without its line break: far longer than any we write.
constexpr size_t kLongestLine = 4096;

// The length of the UTF-8 character that starts at `at`, or 0 when none does: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no zero byte.
size_t characterLength(const std::string& text, size_t at) {
    // Past the end of the text this gives 0, which lies below every range asked of a following
    // byte. A character cut off at the end therefore counts as malformed, with no separate length
    // check.
    const auto byte = [&](size_t k) { return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u; };
    const auto follows = [&](size_t k, unsigned low, unsigned high) { return byte(k) >= low && byte(k) <= high; };
    const unsigned first = byte(0);
    if (first >= 0x01 && first <= 0x7F) {
        return 1;
    }
    // Two-byte characters start at C2, because C0 and C1 could only spell values below 0x80, which
    // take one byte.
    if (first >= 0xC2 && first <= 0xDF) {
        return follows(1, 0x80, 0xBF) ? 2 : 0;
    }
    if (first >= 0xE0 && first <= 0xEF) {
        // The second byte's range narrows for two first bytes. After E0 it starts at A0, since E0
        // 9F BF would spell U+07FF, which fits in two bytes. After ED it ends at 9F, since ED A0
        // 80 would be U+D800, the first surrogate.
        const unsigned low = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = first == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        // After F0 the second byte starts at 90, making F0 90 80 80, or U+10000, the smallest
        // value. After F4 it ends at 8F, making F4 8F BF BF, or U+10FFFF, the largest.
        const unsigned low = first == 0xF0 ? 0x90 : 0x80;
        const unsigned high = first == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// What is wrong with the file's text before the library's reader may see it, or "": that reader
// spins for ever on some byte sequences that are not UTF-8.
std::string textProblem(const std::string& text) {
    // Walks character by character, and lineStart is the offset of the current line's first byte.
    // Malformed text returns before the offset is advanced, so each step moves on by at least one
    // byte and the loop ends.
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterLength(text, at);
        if (length == 0) {
            return "not UTF-8 text";
        }
        if (text[at] == '\n') {
            // The line break itself is not counted: a line of 4096 bytes passes, and the 4097th
            // byte before a break is refused.
            lineStart = at + 1;
        } else if (at + length - lineStart > kLongestLine) {
            return "a line longer than " + std::to_string(kLongestLine) + " bytes";
        }
        at += length;
    }
    return "";
}

// Why the file cannot be read at all, or "" (also for a missing file).
std::string unreadable(const std::string& path) {
    // The checks run from cheap to costly, and the file is opened only once it is known to be a
    // regular file of modest size. An empty result does not mean the file exists, so callers that
    // care must ask separately.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    // Folders, devices and pipes stop here; merely opening a pipe for reading could wait without
    // end.
    if (!S_ISREG(info.st_mode)) {
        return "not a file";
    }
    // A file of exactly 65536 bytes is still read.
    if (info.st_size > kLargestFile) {
        return "larger than " + std::to_string(kLargestFile / 1024) + " KB";
    }
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    std::string text(static_cast<size_t>(info.st_size), '\0');
    // Cut to the bytes actually read, so that a short read does not leave zero bytes at the end,
    // which textProblem() would refuse.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return textProblem(text);
}

// True for a folder or a device as well, which is what the search for a free name needs: anything
// of that name makes it taken. Links are followed, as they are in isFile().
bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string line;
    for (const std::string& part : parts) {
        line += (line.empty() ? "" : "; ") + part;
    }
    return line;
}

// readRecentAddresses() splits its entry at white space, so the words joined here must contain
// none.
std::string joinedBySpaces(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// Creates each missing folder on the way to the file.
std::string makeFoldersTo(const std::string& path) {
    // makeFolders() gives back 0 or an error number, and names in `failed` the folder it could not
    // create.
    std::string failed;
    const int cause = makeFolders(folderOf(path), &failed);
    return cause == 0 ? "" : "cannot create " + failed + ": " + std::strerror(cause);
}

// The fewest digits that read back as the very same number.
std::string scaleText(double scale) {
    // 17 significant digits are enough to tell any two doubles apart, so a finite scale finds its
    // match by then. For 1.5 one digit gives "2", which reads back as another number, and two
    // digits give "1.5", which ends the loop.
    static constexpr int kRoundTripDigits = 17;
    char text[32];
    for (int digits = 1; digits <= kRoundTripDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, scale);
        if (std::strtod(text, nullptr) == scale) {
            break;
        }
    }
    return text;
}

// A file the game refused to read is moved to the first free name beside it, so that nothing replacing
// it loses it; "" when it is kept or there is none, else why it cannot be.
constexpr int kKeptRefusedFiles = 99;

std::string keepRefusedFile(const std::string& path) {
    // Only a regular file that unreadable() objects to is moved. One it accepts is left for the
    // caller to replace, and a missing file or a folder is not touched here.
    if (!isFile(path) || unreadable(path).empty()) {
        return "";
    }
    for (int k = 1; k <= kKeptRefusedFiles; ++k) {
        // The first name tried ends in ".refused", the next in ".refused-2", and so on up to
        // ".refused-99". Earlier kept files are not overwritten; with all the names taken the
        // result is an error.
        const std::string kept = path + ".refused" + (k == 1 ? "" : "-" + std::to_string(k));
        if (!exists(kept)) {
            return std::rename(path.c_str(), kept.c_str()) == 0 ? "" : "cannot keep " + path + " as " + kept + ": " +
                                                                           std::strerror(errno);
        }
    }
    return "cannot keep " + path + ": " + std::to_string(kKeptRefusedFiles) + " refused files are kept beside it";
}

// Uses the same section and action names that readSide() looks up, one entry for each action.
void writeSide(const char* section, const SideKeys& keys) {
    for (int action = 0; action < kSideActionCount; ++action) {
        set_config_string(section, sideActionName(action), keyNames(keys[action]).c_str());
    }
}

void writeButtons(const JoystickButtons& buttons) {
    for (int index = 0; index < kButtonActionCount; ++index) {
        set_config_int(kJoystickSection, sideActionName(kFirstButtonAction + index), buttons[index]);
    }
}

}  // namespace

// Starts from the defaults and overlays what the file holds, so there is always a usable result. A
// missing file or an empty path is no cause for a warning; a refused file or bad entries are
// described in `warning`, which is cleared first.
Settings readSettings(const std::string& path, std::string* warning) {
    Settings settings;
    warning->clear();
    if (path.empty()) {
        return settings;
    }
    // Must come before set_config_file(), as the library's reader may not see text that fails
    // these checks.
    const std::string why = unreadable(path);
    if (!why.empty()) {
        *warning = "kickabout: settings file " + path + ": " + why + "; using the default settings";
        return settings;
    }
    // unreadable() is also empty for a missing file, so that case is told apart here.
    if (!exists(path)) {
        return settings;
    }
    std::vector<std::string> problems;
    const ConfigReader reader(&problems);
    // Sets the program's own configuration aside until pop_config_state(). Every read has to
    // happen between the two calls, or it would look in the wrong file.
    push_config_state();
    set_config_file(path.c_str());
    reader.readScale(&settings.scale);
    reader.readSwitch(kDisplaySection, "fullscreen", "yes", "no", &settings.fullscreen);
    reader.readSwitch(kSoundSection, "sound", "on", "off", &settings.sound);
    reader.readVolume(&settings.volume);
    reader.readSwitch(kMatchSection, "presentation", "classic", "today", &settings.classic);
    reader.readSwitch(kMatchSection, "instant_replay", "on", "off", &settings.instantReplays);
    reader.readSwitch(kOnlineSection, "port_mapping", "on", "off", &settings.portMapping);
    reader.readPort(&settings.port);
    reader.readDelay(&settings.delay);
    reader.readMatch(&settings.matchTicks, &settings.difficulty);
    reader.readTeam("red_team", &settings.redTeam);
    reader.readTeam("blue_team", &settings.blueTeam);
    reader.readSide(kRedSection, &settings.keys.red);
    reader.readSide(kBlueSection, &settings.keys.blue);
    reader.readButtons(&settings.keys.buttons);
    reader.readRecentAddresses(&settings.recentAddresses);
    reader.readServer("meeting", &settings.meeting);
    reader.readServer("stun", &settings.stun);
    reader.readServer("turn", &settings.turn);
    reader.readCredential("turn_user", false, &settings.turnUser);
    reader.readCredential("turn_password", true, &settings.turnPassword);
    // Taken as it stands, with no check here.
    settings.padMappings = reader.text(kPadsSection, "mappings");
    reader.readDeadZone(&settings.deadZone);
    pop_config_state();
    // Checked only once both sides and the buttons are in: actions the file leaves out keep their
    // defaults, so a problem can arise between an entry of the file and a default. The whole set
    // is then reset, because changing one action alone could bring a new problem.
    const std::string clash = bindingsProblem(settings.keys);
    if (!clash.empty()) {
        problems.push_back(clash + ", so all keys are the defaults");
        settings.keys = defaultKeyBindings();
    }
    if (!problems.empty()) {
        *warning = "kickabout: settings file " + path + ": " + joined(problems) + "; the defaults are used for these";
    }
    return settings;
}

// Returns false with the reason in `error` when any step fails. The order matters: the new file is
// completed and restricted to its owner first, then a refused old file is moved aside, and only
// then does the new one take the path.
bool writeSettings(const std::string& path, const Settings& settings, std::string* error) {
    if (path.empty()) {
        *error = "neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    *error = makeFoldersTo(path);
    if (!error->empty()) {
        return false;
    }
    // Written whole into a new file beside the old, which is replaced only once the new is complete and on the disk.
    const std::string fresh = path + ".new";
    // A file left from an earlier attempt would be loaded by set_config_file(), and its old
    // entries would mix with the new ones.
    std::remove(fresh.c_str());
    push_config_state();
    set_config_file(fresh.c_str());
    set_config_string(kDisplaySection, "scale", scaleText(settings.scale).c_str());
    set_config_string(kDisplaySection, "fullscreen", settings.fullscreen ? "yes" : "no");
    set_config_string(kSoundSection, "sound", settings.sound ? "on" : "off");
    set_config_int(kSoundSection, "volume", settings.volume);
    set_config_string(kMatchSection, "presentation", settings.classic ? "classic" : "today");
    set_config_string(kMatchSection, "instant_replay", settings.instantReplays ? "on" : "off");
    set_config_string(kOnlineSection, "port_mapping", settings.portMapping ? "on" : "off");
    set_config_int(kOnlineSection, "port", settings.port);
    set_config_int(kOnlineSection, "delay", settings.delay);
    // The file keeps the length in minutes while the settings hold ticks; readMatch() converts it
    // back.
    set_config_int(kMatchSection, "length", minutesOfLength(settings.matchTicks));
    set_config_string(kMatchSection, "difficulty", levelName(settings.difficulty));
    set_config_string(kMatchSection, "red_team", kTeams[settings.redTeam].name);
    set_config_string(kMatchSection, "blue_team", kTeams[settings.blueTeam].name);
    writeSide(kRedSection, settings.keys.red);
    writeSide(kBlueSection, settings.keys.blue);
    writeButtons(settings.keys.buttons);
    set_config_string(kOnlineSection, "recent_addresses", joinedBySpaces(settings.recentAddresses).c_str());
    set_config_string(kOnlineSection, "meeting", settings.meeting.c_str());
    set_config_string(kOnlineSection, "stun", settings.stun.c_str());
    set_config_string(kOnlineSection, "turn", settings.turn.c_str());
    set_config_string(kOnlineSection, "turn_user", settings.turnUser.c_str());
    set_config_string(kOnlineSection, "turn_password", settings.turnPassword.c_str());
    set_config_string(kPadsSection, "mappings", settings.padMappings.c_str());
    set_config_int(kPadsSection, "dead_zone", settings.deadZone);
    // The set calls change the library's copy in memory; this writes it to the new file while that
    // is still the current configuration.
    flush_config_file();
    pop_config_state();
    // The file may hold a password: only its owner reads it.
    chmod(fresh.c_str(), S_IRUSR | S_IWUSR);
    // The library's calls above return no result, so a file that could not be created shows only
    // by being absent.
    if (!isFile(fresh)) {
        *error = "cannot write " + fresh;
        return false;
    }
    *error = keepRefusedFile(path);
    // If the refused file cannot be kept, it stays where it is and the new file is given up, since
    // replacing would destroy it.
    if (!error->empty()) {
        std::remove(fresh.c_str());
        return false;
    }
    const int cause = putWholeFile(fresh, path);
    if (cause != 0) {
        *error = "cannot replace " + path + ": " + std::strerror(cause);
        return false;
    }
    return true;
}

// Puts the address first and drops any earlier copy, so A, B, C becomes B, A, C when B is
// remembered. The comparison is of plain text, so the address needs the same HOST:PORT form as the
// list. It must not refer to an element of the list itself, because erasing shifts the elements
// before it is inserted.
void rememberAddress(Settings* settings, const std::string& address) {
    std::vector<std::string>& recent = settings->recentAddresses;
    recent.erase(std::remove(recent.begin(), recent.end(), address), recent.end());
    recent.insert(recent.begin(), address);
    // The newest is in front, so cutting the end drops the address unused for longest.
    if (recent.size() > kRecentAddresses) {
        recent.resize(kRecentAddresses);
    }
}

// Works on its own copy, so the caller's settings do not take on the options. An option that was
// not given leaves the saved value standing.
Settings withCommandLine(Settings settings, const CommandLine& options) {
    if (options.scale) {
        settings.scale = *options.scale;
        // A scale asks for a window, so it overrides a saved fullscreen. When both options are
        // given, the later check turns fullscreen on again while the scale is kept.
        settings.fullscreen = false;
    }
    if (options.fullscreen) {
        settings.fullscreen = true;
    }
    if (options.sound) {
        settings.sound = *options.sound;
    }
    // This option can only turn the classic presentation on; without it the saved choice holds.
    // noPortMapping likewise only turns its setting off.
    if (options.classic) {
        settings.classic = true;
    }
    if (options.noPortMapping) {
        settings.portMapping = false;
    }
    if (options.volume) {
        settings.volume = *options.volume;
    }
    if (options.port) {
        // The port must already be within 0 to 65535, as the cast would wrap 65536 to 0.
        settings.port = static_cast<uint16_t>(*options.port);
    }
    if (options.delay) {
        settings.delay = *options.delay;
    }
    settings.matchTicks = options.lengthTicks.value_or(settings.matchTicks);
    settings.difficulty = options.difficulty.value_or(settings.difficulty);
    return settings;
}

MatchSettings matchSettingsOf(const Settings& settings) {
    MatchSettings match;
    match.lengthTicks = settings.matchTicks;
    // The settings hold a single difficulty, which both sides are given.
    match.redLevel = settings.difficulty;
    match.blueLevel = settings.difficulty;
    match.redTeam = settings.redTeam;
    match.blueTeam = settings.blueTeam;
    return match;
}

// Applies the change to what the file holds, not to the settings in use, so values that
// withCommandLine() set for this run are not saved along with it. The warning is dropped: bad
// entries are written back as defaults, and a file refused as a whole is moved aside by
// writeSettings().
bool changeSettingsFile(const std::string& path, const std::function<void(Settings*)>& change, std::string* error) {
    std::string warning;
    Settings saved = readSettings(path, &warning);
    change(&saved);
    return writeSettings(path, saved, error);
}
