// Settings file: a table of files, good and each kind of bad, with the settings the game ends up using and its warning.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "FileTree.h"
#include "ScopedEnvironment.h"
#include "app/Settings.h"
#include "input/Joystick.h"

namespace {

// Gives every test a folder of its own under /tmp, made before the test body and removed after it.
// Tests name their files inside it, so one test's settings cannot reach another's.
class SettingsTest : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen letters over
        // the six X's in place.
        char pattern[] = "/tmp/kickabout-settings-XXXXXX";
        // A fatal failure here makes the test framework skip the test body, so no test runs with
        // an empty folder name and writes to /settings.cfg.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // Runs after a failed test too. The single quotes hold because the path is made of the pattern
    // above and the letters mkdtemp picks, with no quote among them.
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // Writes the text and returns its path. The name is the same on every call, so a second call
    // in one test replaces the first file. The stream is a temporary that is closed at the end of
    // its statement, so the bytes are on disk before a caller reads them; binary mode and the
    // string's own length let zero bytes through.
    std::string fileWith(const std::string& text) const {
        const std::string path = folder + "/settings.cfg";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// Builds the expected bindings for a file that sets one red action: the defaults with that
// action's whole key list replaced, not added to. Blue's keys and the joystick buttons stay at
// their defaults.
KeyBindings withRed(int action, std::vector<int> keys) {
    KeyBindings bindings = defaultKeyBindings();
    bindings.red[action] = std::move(keys);
    return bindings;
}

}  // namespace

// Three depths of fallback are told apart by the rows. A bad value costs only its own entry: scale
// = 5 gives 1.0 while fullscreen = yes beside it still counts. A button used for two actions costs
// all the keys, so pass = SPACE in that row is lost too. Text that is not UTF-8, or has a line too
// long, costs the whole file: scale = 2 on an earlier good line still ends as 1.0.
TEST_F(SettingsTest, EachFileGivesItsSettingsAndTheDefaultsForWhatIsWrong) {
    const Settings defaults;
    const struct {
        const char* what;
        std::string text;
        double scale;
        bool fullscreen, sound;
        int volume;
        KeyBindings keys;
        const char* warning;  // a part of the warning, or "" for none
    } cases[] = {
        {"empty", "", 1.0, false, true, 255, defaultKeyBindings(), ""},
        {"everything",
         "[display]\nscale = 1.5\nfullscreen = yes\n[sound]\nsound = off\nvolume = 80\n"
         "[red]\npass = SPACE\n[blue]\nup = i\nswitch = LSHIFT TILDE\n",
         1.5, true, false, 80,
         [] {
             // Red's pass ends with SPACE alone, as the file's list takes the place of the default
             // one.
             KeyBindings k = withRed(ActionPass, {KEY_SPACE});
             // The file writes this key as a small i, so key names are accepted in lower case as
             // well.
             k.blue[ActionUp] = {KEY_I};
             // Two names parted by a space become two keys, in the order written.
             k.blue[ActionSwitch] = {KEY_LSHIFT, KEY_TILDE};
             return k;
         }(),
         ""},
        {"comments and unknown entries", "# mine\n[display]\ncolour = pink\n[elsewhere]\nscale = 9\n", 1.0, false, true, 255,
         defaultKeyBindings(), ""},
        {"scale out of range", "[display]\nscale = 5\nfullscreen = yes\n", 1.0, true, true, 255, defaultKeyBindings(),
         "scale '5' is not a number from 1 to 4"},
        {"scale not a number", "[display]\nscale = big\n", 1.0, false, true, 255, defaultKeyBindings(), "scale 'big'"},
        {"fullscreen neither", "[display]\nfullscreen = maybe\n", 1.0, false, true, 255, defaultKeyBindings(),
         "fullscreen 'maybe' is neither yes nor no"},
        {"volume too loud", "[sound]\nvolume = 300\nsound = off\n", 1.0, false, false, 255, defaultKeyBindings(),
         "volume '300' is not a number from 0 to 255"},
        {"volume negative", "[sound]\nvolume = -4\n", 1.0, false, true, 255, defaultKeyBindings(), "volume '-4'"},
        {"unknown key name", "[red]\nshoot = BIGRED\npass = SPACE\n", 1.0, false, true, 255, withRed(ActionPass, {KEY_SPACE}),
         "red shoot: 'BIGRED' is no key"},
        {"too many keys", "[red]\nup = A B C D E\n", 1.0, false, true, 255, defaultKeyBindings(), "more than 4 keys"},
        {"one key, two actions", "[red]\npass = W\n", 1.0, false, true, 255, defaultKeyBindings(),
         "red pass: W is blue's up"},
        {"a key the game keeps", "[blue]\nshoot = P\n", 1.0, false, true, 255, defaultKeyBindings(),
         "blue shoot: P is the game's pause key"},
        {"joystick buttons", "[joystick]\nswitch = 7\npass = 15\n", 1.0, false, true, 255,
         [] {
             KeyBindings k = defaultKeyBindings();
             // The list is in action order, pass, shoot, switch, whatever the order in the file,
             // which names switch first. Shoot is absent there and keeps its default. 15 is the
             // highest button accepted; the next row refuses 16.
             k.buttons = {15, kShootButton, 7};
             return k;
         }(),
         ""},
        {"a button out of range", "[joystick]\nshoot = 16\nswitch = 4\n", 1.0, false, true, 255,
         [] {
             KeyBindings k = defaultKeyBindings();
             // Buttons are stored from the first action that has one, so an action's number needs
             // kFirstButtonAction taken off to give its index. Only shoot is refused in this row;
             // the 4 for switch is kept.
             k.buttons[ActionSwitch - kFirstButtonAction] = 4;
             return k;
         }(),
         "joystick shoot '16' is not a button from 0 to 15"},
        {"a button no number", "[joystick]\npass = 1x\n", 1.0, false, true, 255, defaultKeyBindings(), "joystick pass '1x'"},
        {"one button, two actions", "[joystick]\nswitch = 0\n[red]\npass = SPACE\n", 1.0, false, true, 255,
         defaultKeyBindings(), "blue pass button: button 0 is blue's switch, so all keys are the defaults"},
        {"binary noise", std::string("\x00\xff[\x01]\n=\n[[[\nscale\n", 17), 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        // Text the library's reader never sees: it spins for ever on some of it.
        {"letters of every length", "[display]\nscale = 2\n# \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n", 2.0, false, true,
         255, defaultKeyBindings(), ""},
        {"a six-byte sequence the reader spins on", "\xFD\xBF\xBF\xBF\xBF\xBF", 1.0, false, true, 255,
         defaultKeyBindings(), "not UTF-8"},
        {"a six-byte sequence", "\xFC\x80\x80\x80\x80\x80", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"a five-byte sequence after a good line", "[display]\nscale = 2\n\xF8\x88\x80\x80\x80\n", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"an overlong slash", "[red]\nup = \xC0\xAF\n", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"a surrogate", "# \xED\xA0\x80\n", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"beyond the last character", "# \xF4\x90\x80\x80\n", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"cut inside a character", "[display]\nscale = 2\n# \xE2\x82", 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"a zero byte", std::string("[display]\nscale = 2\0\n", 21), 1.0, false, true, 255, defaultKeyBindings(), "not UTF-8"},
        {"a line too long", "[display]\nscale = 2\n# " + std::string(5000, 'x') + "\n", 1.0, false, true, 255, defaultKeyBindings(), "line longer than"},
        {"the longest line", "[display]\nscale = 2\n# " + std::string(4093, 'x') + "\n", 2.0, false, true, 255,
         defaultKeyBindings(), ""},
    };
    // Two rows turn on exact lengths. The zero byte needs the count 21 given by hand (10 for the
    // heading line, 9 for the entry, the zero and the newline), since a plain literal would end at
    // the zero. The longest line is 2 + 4093 = 4095 characters before its newline and is accepted,
    // while 5002 is refused.
    for (const auto& c : cases) {
        // The checks below do not stop the loop when they fail, so the row's name is attached to
        // each failure to tell which file caused it.
        SCOPED_TRACE(c.what);
        std::string warning;
        const Settings settings = readSettings(fileWith(c.text), &warning);
        EXPECT_EQ(settings.scale, c.scale);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(settings.sound, c.sound);
        EXPECT_EQ(settings.volume, c.volume);
        // A failure here says only that the bindings differ, not which key; the expected ones have
        // to be compared by hand.
        EXPECT_TRUE(settings.keys == c.keys);
        // An empty text is found in any string, so a search alone would let an unexpected warning
        // pass. Rows without a warning are therefore compared for equality.
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        }
        // Checked for every row, as the warning must stay a single line even when the file's own
        // text is noise.
        EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
    }
}

// The port and delay of online play are checked as the command line checks --port and --delay; a bad
// one keeps its default and the other entries their values.
TEST_F(SettingsTest, TheOnlinePortAndDelayAreCheckedAsOnTheCommandLine) {
    // The leading colon in an expected warning pins the complaint as the first one and the
    // semicolon pins its end, so a change of wording or order shows. The last row has both entries
    // wrong and expects both complaints in one warning, joined by a semicolon.
    const struct {
        const char* what;
        std::string text;
        int port, delay;
        const char* warning;  // the whole warning's middle, or "" for none
    } cases[] = {
        {"a file from before them", "[online]\nport_mapping = off\n", kDefaultPort, kDefaultInputDelay, ""},
        {"both", "[online]\nport = 4567\ndelay = 0\n", 4567, 0, ""},
        {"the highest of each", "[online]\nport = 65535\ndelay = 8\n", 65535, 8, ""},
        {"port 0", "[online]\nport = 0\ndelay = 5\n", kDefaultPort, 5, ": port 0 is below 1;"},
        {"port too high", "[online]\nport = 99999999999\n", kDefaultPort, kDefaultInputDelay,
         ": port 99999999999 is above 65535;"},
        {"port not a number", "[online]\nport = 12ab\n", kDefaultPort, kDefaultInputDelay,
         ": port '12ab' is not a number;"},
        {"delay too long", "[online]\nport = 4000\ndelay = 9\n", 4000, kDefaultInputDelay,
         ": delay: '9' is not a number from 0 to 8;"},
        {"delay negative, port bad", "[online]\nport = -1\ndelay = -1\n", kDefaultPort, kDefaultInputDelay,
         ": port '-1' is not a number; delay: '-1' is not a number from 0 to 8;"},
    };
    // The limits belong to the range: 65535 and 8 are accepted, as is a delay of 0, while port 0
    // and delay 9 are not. 99999999999 does not fit in 32 bits and must still be reported as too
    // high, not wrapped into some valid port. A minus sign makes a port no number at all, so -1 is
    // not called below 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string warning;
        const Settings settings = readSettings(fileWith(c.text), &warning);
        EXPECT_EQ(settings.port, c.port);
        EXPECT_EQ(settings.delay, c.delay);
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        }
        EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
    }
}

// The match's presentation and its instant replays: today's with replays unless the file says otherwise,
// a word that is neither choice named; --classic over whatever the file says.
TEST_F(SettingsTest, ThePresentationAndInstantReplaysAreReadWrittenAndOverridden) {
    // The text serves as the row's name too. Words are strict for each entry: instant_replay takes
    // on and off, so its 'no' is refused although fullscreen is written with yes and no.
    const struct {
        const char* text;
        bool classic, replays;
        const char* warning;
    } cases[] = {
        {"[sound]\nsound = on\n", false, true, ""},
        {"[match]\npresentation = classic\ninstant_replay = off\n", true, false, ""},
        {"[match]\npresentation = today\ninstant_replay = on\n", false, true, ""},
        {"[match]\npresentation = old\ninstant_replay = no\n", false, true,
         "presentation 'old' is neither classic nor today; instant_replay 'no' is neither on nor off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string warning;
        const Settings settings = readSettings(fileWith(c.text), &warning);
        EXPECT_EQ(settings.classic, c.classic);
        EXPECT_EQ(settings.instantReplays, c.replays);
        // This and the search below work as a pair. The search passes for any warning when none is
        // expected, and this line closes that gap by asking that both be empty or neither.
        EXPECT_EQ(std::string(c.warning).empty(), warning.empty()) << warning;
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    }
    // Both values are the opposite of the defaults, so reading them back cannot succeed merely
    // because the entries were lost and the defaults stepped in.
    Settings mine;
    mine.classic = true;
    mine.instantReplays = false;
    const std::string path = folder + "/match.cfg";
    std::string error;
    ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
    std::string warning;
    const Settings back = readSettings(path, &warning);
    EXPECT_TRUE(back.classic);
    EXPECT_FALSE(back.instantReplays);
    CommandLine options;
    // Without the option the setting passes through unchanged, which shows that the true result
    // below comes from the option.
    EXPECT_FALSE(withCommandLine(Settings(), options).classic);
    options.classic = true;
    EXPECT_TRUE(withCommandLine(Settings(), options).classic);
}

// The pads' mappings file is taken as written; the dead zone is checked for its range.
TEST_F(SettingsTest, ThePadsMappingsAndDeadZone) {
    // The dead zone runs from 5 to 95: 5 is taken, while 4 and 96 fall back to kDefaultDeadZone,
    // not to the nearest limit. A file without the section gives an empty mappings path and no
    // warning.
    const struct {
        const char* what;
        std::string text;
        const char* mappings;
        int deadZone;
        const char* warning;  // a part of the warning, or "" for none
    } cases[] = {
        {"a file from before them", "[joystick]\npass = 0\n", "", kDefaultDeadZone, ""},
        {"both", "[pads]\nmappings = /home/me/pads.txt\ndead_zone = 20\n", "/home/me/pads.txt", 20, ""},
        {"the least and the most", "[pads]\ndead_zone = 5\n", "", 5, ""},
        {"too small", "[pads]\ndead_zone = 4\n", "", kDefaultDeadZone, "dead_zone '4' is not a number from 5 to 95"},
        {"too large", "[pads]\ndead_zone = 96\n", "", kDefaultDeadZone, "dead_zone '96'"},
        {"not a number", "[pads]\ndead_zone = half\n", "", kDefaultDeadZone, "dead_zone 'half'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string warning;
        const Settings settings = readSettings(fileWith(c.text), &warning);
        EXPECT_EQ(settings.padMappings, c.mappings);
        EXPECT_EQ(settings.deadZone, c.deadZone);
        if (std::string(c.warning).empty()) {
            EXPECT_EQ(warning, "");
        } else {
            EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        }
    }
    Settings mine;
    // The space matters: the path must come back whole, though in key and address lists a space
    // parts one entry from the next.
    mine.padMappings = "/tmp/my pads.txt";
    mine.deadZone = 35;
    std::string error;
    ASSERT_TRUE(writeSettings(folder + "/pads.cfg", mine, &error)) << error;
    std::string warning;
    const Settings back = readSettings(folder + "/pads.cfg", &warning);
    EXPECT_EQ(back.padMappings, mine.padMappings);
    EXPECT_EQ(back.deadZone, mine.deadZone);
}

// Length must be one of 3, 5, 9 or 15 minutes; 4 falls back to 9 and is not rounded to a
// neighbour. The difficulty words are matched by case, so 'Hard' gives Normal and a warning. An
// unknown team is complained about by name, while the good red_team in the same file draws no
// complaint.
TEST_F(SettingsTest, TheMatchLengthAndDifficultyAreReadFromTheListOnly) {
    const struct {
        std::string text;
        int minutes;
        Level level;
        const char* warning;  // the whole warning's middle, or "" for none
    } cases[] = {
        {"[match]\nlength = 15\ndifficulty = easy\n", 15, Level::Easy, ""},
        {"[match]\nlength = 4\ndifficulty = hard\n", 9, Level::Hard, ": length '4' is not one of 3, 5, 9, 15 (minutes);"},
        {"[match]\nlength = 3\ndifficulty = Hard\n", 3, Level::Normal,
         ": difficulty 'Hard' is not one of easy, normal, hard;"},
        {"[match]\nred_team = Fern Hollow\nblue_team = Nowhere United\n", 9, Level::Normal,
         ": blue_team 'Nowhere United' is no team;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string warning;
        const Settings settings = readSettings(fileWith(c.text), &warning);
        // The file and the table speak of minutes but the settings hold ticks, so the expected
        // value goes through the same conversion.
        EXPECT_EQ(settings.matchTicks, ticksOfMinutes(c.minutes));
        EXPECT_EQ(settings.difficulty, c.level);
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        EXPECT_EQ(std::string(c.warning).empty(), warning.empty()) << warning;
    }
    std::string named;
    // The team is written in the file by name and held as a number; this name stands for 3.
    EXPECT_EQ(readSettings(fileWith("[match]\nred_team = Fern Hollow\n"), &named).redTeam, 3) << named;
    Settings chosen;
    // Every value chosen here differs from what the file rows fall back to or is checked by number
    // below, for instance 5 minutes against the default 9 and Hard against Normal.
    chosen.matchTicks = ticksOfMinutes(5);
    chosen.difficulty = Level::Hard;
    chosen.redTeam = 7;
    chosen.blueTeam = 4;
    std::string error;
    // Leaves an empty file at the path, so the write below replaces an existing file and does not
    // just create one.
    const std::string path = fileWith("");
    ASSERT_TRUE(writeSettings(path, chosen, &error)) << error;
    std::string warning;
    const Settings back = readSettings(path, &warning);
    EXPECT_EQ(matchSettingsOf(back), matchSettingsOf(chosen));
    EXPECT_EQ(back.redTeam, 7);
    EXPECT_EQ(back.blueTeam, 4);
}

// A missing file is an ordinary state and gives no warning; a folder or an oversized file does.
// The oversized one begins with a valid scale = 2 and still yields the default, so no part of it
// is used. Its last line is also far too long, yet the size is what the warning must name.
TEST_F(SettingsTest, AFileThatCannotBeReadGivesTheDefaultsAndOneLine) {
    const Settings defaults;
    const struct {
        const char* what;
        std::string path;
        const char* warning;
    } cases[] = {
        {"missing", folder + "/none.cfg", ""},
        {"a folder", folder, "not a file"},
        {"too large", fileWith("[display]\nscale = 2\n" + std::string(100000, '#')), "larger than"},
    };
    // The table wrote its oversized file while it was being built. Only one row may use fileWith
    // in this way, since a second would overwrite the first before the loop starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string warning;
        const Settings settings = readSettings(c.path, &warning);
        EXPECT_EQ(settings.scale, defaults.scale);
        EXPECT_TRUE(settings.keys == defaults.keys);
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        EXPECT_EQ(std::string(c.warning).empty(), warning.empty());
    }
}

TEST_F(SettingsTest, WrittenSettingsReadBackAndTheLibrarysOwnConfigurationIsKept) {
    // Puts a mark in Allegro's current configuration before any settings are written or read, so
    // that the end of the test can tell whether that configuration was replaced.
    set_config_string("kickabout-test", "kept", "yes");
    Settings mine;
    mine.scale = 2.5;
    mine.sound = false;
    mine.volume = 7;
    mine.portMapping = false;
    mine.port = 4567;
    mine.delay = 6;
    // The bindings must be valid as a whole to survive reading: a key or button shared by two
    // actions would send the keys back to the defaults. The three buttons are therefore distinct
    // and lie between 0 and 15.
    mine.keys.blue[ActionShoot] = {KEY_Q, KEY_E};
    mine.keys.buttons = {5, 3, 11};
    // The folders a and b do not exist yet, so the write has to create both on the way.
    const std::string path = folder + "/a/b/settings.cfg";
    std::string error;
    ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
    std::string warning;
    const Settings back = readSettings(path, &warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(back.scale, 2.5);
    EXPECT_FALSE(back.fullscreen);
    EXPECT_FALSE(back.sound);
    EXPECT_EQ(back.volume, 7);
    EXPECT_FALSE(back.portMapping);
    EXPECT_EQ(back.port, 4567);
    EXPECT_EQ(back.delay, 6);
    EXPECT_TRUE(back.keys == mine.keys);
    // The mark must still be there, and the entries of the settings file must not have leaked in:
    // scale under display is looked up with a null default and must come back null.
    EXPECT_STREQ(get_config_string("kickabout-test", "kept", "lost"), "yes");
    EXPECT_EQ(get_config_string("display", "scale", nullptr), nullptr);
}

// Settings that cannot be written say why in one line, and leave the old file and its folder as they were.
TEST_F(SettingsTest, SettingsThatCannotBeWrittenSayWhyAndKeepTheOldFile) {
    const std::string old = "[sound]\nvolume = 3\n";
    const auto put = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    const auto makeFolder = [](const std::string& path) { std::system(("mkdir -p '" + path + "'").c_str()); };
    // In configHome a null pointer unsets the variable, an empty string stands for the config
    // folder inside the test's folder, and other text is used as it is. In home any non-null value
    // means the test's own home folder. A null prepare becomes an empty function, which the loop
    // tests before calling.
    const struct {
        const char* what;
        const char* configHome;  // nullptr: unset
        const char* home;
        std::function<void(const std::string& file)> prepare;  // the file is config/kickabout/settings.cfg
        const char* message;
    } cases[] = {
        {"no home and no config folder", nullptr, nullptr, nullptr, "neither XDG_CONFIG_HOME nor HOME is set"},
        {"no home and a relative config folder", "config", nullptr, nullptr, "neither XDG_CONFIG_HOME nor HOME is set"},
        {"a file where its folder should be", "", "", [&](const std::string& file) {
             // Cutting before /kickabout/ leaves the config folder, which is made for real.
             // Cutting at the last slash then gives config/kickabout, which is written as a plain
             // file, so no settings.cfg can be created beneath it.
             makeFolder(file.substr(0, file.rfind("/kickabout/")));
             put(file.substr(0, file.rfind('/')), old);
         }, "cannot write "},
        {"the new file cannot be written", "", "", [&](const std::string& file) {
             // The new settings are first written to settings.cfg.new. A folder of that name
             // blocks this step, and the old file beside it must be left untouched.
             makeFolder(file + ".new/in-the-way");
             put(file, old);
         }, "cannot write "},
        {"the old file cannot be replaced", "", "", [&](const std::string& file) {
             // Here the first step can succeed and the second fails: a file cannot replace a
             // folder that has something in it. The new file must then be cleared away too, or the
             // comparison of before and after would differ.
             makeFolder(file + "/in-the-way");
             put(file + "/in-the-way/kept", old);
         }, "cannot replace "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an emptied folder. The star stands outside the quotes so that the
        // shell expands it. Only home is made again; config is left to the row's prepare, so that
        // it can put something in the way.
        std::system(("rm -rf '" + folder + "'/* && mkdir -p '" + folder + "/home'").c_str());
        const std::string config = folder + "/config";
        // Both environment objects have to live until settingsPath is called below, so they are
        // named variables of the loop body and not temporaries.
        ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome == nullptr ? nullptr
                                                        : *c.configHome == '\0' ? config.c_str()
                                                                                : c.configHome);
        const std::string home = folder + "/home";
        ScopedEnvironment homeFolder("HOME", c.home == nullptr ? nullptr : home.c_str());
        if (c.prepare) {
            c.prepare(config + "/kickabout/settings.cfg");
        }
        // Taken after prepare, so that the obstacles count as part of the old state and only what
        // the failed write does can make a difference.
        const std::string before = everyFile(folder);
        Settings mine;
        mine.volume = 9;
        std::string error;
        // With neither variable usable settingsPath gives an empty path, and the write has to turn
        // that into the message about the variables. A relative XDG_CONFIG_HOME counts as not set.
        EXPECT_FALSE(writeSettings(settingsPath(), mine, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(before, everyFile(folder)) << "a failed write changed the files";
    }
}

// A file the game refused to read is the player's: the next save keeps it beside under a name of its
// own, an older one kept so too, before the new settings take its place.
TEST_F(SettingsTest, ARefusedFileIsKeptBesideBeforeASaveReplacesIt) {
    // Its last line is far longer than any the reader accepts, so the file is refused although its
    // first entry is good.
    const std::string large = "[sound]\nvolume = 3\n" + std::string(70000, '#');
    const std::string spinning = "\xFD\x80\x80\x80\x80\x80";
    const std::string path = fileWith(large);
    std::string error;
    // The save that starts from the file's own settings must keep the refused file as well, not
    // only the plain write used below.
    ASSERT_TRUE(changeSettingsFile(path, [](Settings* s) { s->volume = 5; }, &error)) << error;
    // Puts refused text in the place of what the last save wrote. The name ending in .refused is
    // taken by now, so the next save must choose .refused-2 and leave the earlier copy alone.
    std::ofstream(path, std::ios::binary) << spinning;
    Settings mine;
    mine.volume = 6;
    ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
    // Reads a file byte for byte, so the large text and the bytes that are not UTF-8 can be
    // compared exactly. A file that is not there gives an empty string and fails the comparison.
    const auto text = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(text(path + ".refused"), large);
    EXPECT_EQ(text(path + ".refused-2"), spinning);
    std::string warning;
    EXPECT_EQ(readSettings(path, &warning).volume, 6);
    EXPECT_EQ(warning, "");
    // A file read, even with a wrong value in it, is the game's to rewrite: nothing more is kept.
    std::ofstream(path) << "[sound]\nvolume = 300\n";
    ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
    // The exact listing shows that the wrong volume made no third copy, and that no
    // settings.cfg.new was left behind.
    EXPECT_EQ(commandOutput("ls '" + folder + "'"), "settings.cfg\nsettings.cfg.refused\nsettings.cfg.refused-2\n");
}

// The scale is written back as the very number it was, in as few digits as that takes.
TEST_F(SettingsTest, TheScaleIsWrittenBackExactly) {
    // The values need from one to fifteen digits, so a fixed number of decimals would either cut
    // the long ones or pad the short ones.
    const struct {
        double scale;
        const char* text;
    } cases[] = {{1.0, "1"}, {1.5, "1.5"}, {1.1, "1.1"}, {1.2345678, "1.2345678"}, {3.14159265358979, "3.14159265358979"},
                 {1.0000001, "1.0000001"}, {1.23456789012345, "1.23456789012345"}};
    const std::string path = folder + "/settings.cfg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Settings mine;
        mine.scale = c.scale;
        std::string error;
        ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
        // The newline after the number is part of the search: 1.1 written as 1.1000000000000001
        // would not match.
        EXPECT_NE(commandOutput("cat '" + path + "'").find(std::string("scale = ") + c.text + "\n"), std::string::npos);
        std::string warning;
        // An exact comparison of doubles, with no tolerance, since the text must lead back to the
        // same number.
        EXPECT_EQ(readSettings(path, &warning).scale, c.scale) << warning;
    }
}

TEST_F(SettingsTest, TheCommandLineOverridesTheFile) {
    Settings file;
    file.fullscreen = true;
    file.sound = false;
    file.port = 4000;
    file.delay = 1;
    // Options that were not given leave the file's values alone, here port 4000 and delay 1.
    EXPECT_EQ(withCommandLine(file, CommandLine()).port, 4000);
    EXPECT_EQ(withCommandLine(file, CommandLine()).delay, 1);
    CommandLine options;
    options.scale = 2.0;
    options.volume = 9;
    options.port = 5000;
    // Zero is a real delay, so it has to win over the file's 1 and must not be taken for an option
    // left out.
    options.delay = 0;
    const Settings result = withCommandLine(file, options);
    EXPECT_EQ(result.port, 5000);
    EXPECT_EQ(result.delay, 0);
    EXPECT_EQ(result.scale, 2.0);
    // The file asked for fullscreen and no option spoke of it; giving a scale is enough to turn it
    // off.
    EXPECT_FALSE(result.fullscreen) << "--scale asks for a window";
    EXPECT_FALSE(result.sound);
    EXPECT_EQ(result.volume, 9);
    EXPECT_TRUE(result.portMapping) << "on unless turned off";
    options.noPortMapping = true;
    EXPECT_FALSE(withCommandLine(file, options).portMapping);
    // Starts again from no options, because the scale set above asks for a window and would get in
    // the way of the fullscreen check.
    options = CommandLine();
    options.sound = true;
    options.fullscreen = true;
    EXPECT_TRUE(withCommandLine(Settings(), options).fullscreen);
    EXPECT_TRUE(withCommandLine(file, options).sound);
}

// An absolute XDG_CONFIG_HOME wins; a relative or missing one falls back to .config under HOME;
// with neither there is no path, and the result is empty.
TEST_F(SettingsTest, TheFileLivesInTheUsersConfigFolder) {
    const char* const savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* const savedHome = std::getenv("HOME");
    // The values are copied before the first setenv, which may invalidate what getenv returned.
    // After that the saved pointers are only compared with null, to remember whether each variable
    // was set.
    const std::string config = savedConfig != nullptr ? savedConfig : "";
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(settingsPath(), "/x/conf/kickabout/settings.cfg");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsPath(), "/home/p/.config/kickabout/settings.cfg");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsPath(), "/home/p/.config/kickabout/settings.cfg");
    unsetenv("HOME");
    EXPECT_EQ(settingsPath(), "");
    // The environment belongs to the whole process, so later tests would see the changes. A
    // variable that was not set is unset again and not left as an empty one.
    savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// Following the calls: b, a, c give c a b; the second a moves to the front, giving a c b with no
// copy; d and e then give e d a c b. That is five, the most the list holds.
TEST_F(SettingsTest, RecentAddressesAreKeptNewestFirstOnceEachAndReadBack) {
    Settings mine;
    for (const char* joined : {"b:2", "a:1", "c:3", "a:1", "d:4", "e:5"}) {
        rememberAddress(&mine, joined);
    }
    EXPECT_EQ(mine.recentAddresses, std::vector<std::string>({"e:5", "d:4", "a:1", "c:3", "b:2"}))
        << "newest first, a repeat moved up";
    // A sixth address pushes out b:2, the one joined longest ago. Its brackets keep the colons of
    // the IPv6 address apart from the port's, which must also survive the file.
    rememberAddress(&mine, "[::1]:6");
    const std::vector<std::string> expected = {"[::1]:6", "e:5", "d:4", "a:1", "c:3"};
    EXPECT_EQ(mine.recentAddresses, expected) << "the oldest forgotten";
    const std::string path = folder + "/settings.cfg";
    std::string error;
    ASSERT_TRUE(writeSettings(path, mine, &error)) << error;
    std::string warning;
    EXPECT_EQ(readSettings(path, &warning).recentAddresses, expected);
    EXPECT_EQ(warning, "");
}

TEST_F(SettingsTest, ARecentAddressThatIsNoAddressIsDroppedWithAWarning) {
    // Addresses are completed before repeats are dropped: example.org becomes example.org:30305
    // and so equals the third entry. A bad entry is left out without harm to its neighbours, as
    // good:1 and ok show. From seven addresses the first five are kept, and the rest go without a
    // warning.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> recent;
        const char* warning;
    } cases[] = {
        {"a file from before the list", "[online]\nport_mapping = on\n", {}, ""},
        {"the port added where none is written, repeats once",
         "[online]\nrecent_addresses = example.org  10.0.0.2:4000 example.org:30305\n",
         {"example.org:30305", "10.0.0.2:4000"}, ""},
        {"bad entries between good ones", "[online]\nrecent_addresses = h:99999 good:1 [::1 :5 ok\n",
         {"good:1", "ok:30305"}, "recent address 'h:99999': port 99999 is above 65535"},
        {"more than five", "[online]\nrecent_addresses = a b c d e f g\n",
         {"a:30305", "b:30305", "c:30305", "d:30305", "e:30305"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string warning;
        EXPECT_EQ(readSettings(fileWith(c.text), &warning).recentAddresses, c.recent);
        EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
        EXPECT_EQ(std::string(c.warning).empty(), warning.empty()) << warning;
    }
}
