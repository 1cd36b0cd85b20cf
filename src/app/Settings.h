// Settings: what the player chose once and keeps — keys, window size or full screen, sound — and its file.
#ifndef KICKABOUT_APP_SETTINGS_H
#define KICKABOUT_APP_SETTINGS_H

#include <functional>
#include <string>
#include <vector>

#include "assets/TickSounds.h"
#include "input/KeyBindings.h"
#include "match/MatchSettings.h"
#include "teams/Teams.h"
#include "net/OnlineLimits.h"
#include "pads/Pads.h"

struct CommandLine;

// The Join screen offers this many addresses joined last.
constexpr size_t kRecentAddresses = 5;

struct Settings {
    double scale = 1.0;
    bool fullscreen = false;
    bool sound = true;
    int volume = kFullVolume;
    bool classic = false;        // the match shown as first designed: no banner, instant replay, band or whistle
    bool instantReplays = true;  // a goal is shown again before the kickoff (not in classic)
    bool portMapping = true;  // a host asks the home router to open its port
    uint16_t port = kDefaultPort;     // the UDP port a host listens on
    int delay = kDefaultInputDelay;   // an online match's input delay, in ticks
    int matchTicks = kMatchTicks;     // a match's length, one of the listed lengths
    Level difficulty = Level::Normal;  // the computer's level on the sides no person steers
    int redTeam = kDesignedRedTeam;    // the teams of the red and blue sides (teams/Teams.h)
    int blueTeam = kDesignedBlueTeam;
    KeyBindings keys = defaultKeyBindings();
    std::string padMappings;           // a file of pad mappings read over SDL's own; "" for none
    int deadZone = kDefaultDeadZone;   // how far a pad's stick must go before it runs, in percent
    std::vector<std::string> recentAddresses;  // HOST:PORT joined, newest first, each once, kRecentAddresses at most
    // Invite codes: the MQTT broker both sides meet through, the STUN server that tells each its public
    // address, and the TURN relay with its long-term credentials; each HOST[:PORT], empty when not set.
    std::string meeting;
    std::string stun;
    std::string turn;
    std::string turnUser;
    std::string turnPassword;  // never shown in full nor logged
};

// The longest TURN user name or password the settings keep.
constexpr size_t kLongestCredential = 128;

// $XDG_CONFIG_HOME/kickabout/settings.cfg, else $HOME/.config/kickabout/settings.cfg; "" with neither.
std::string settingsPath();

// The settings in the file, the defaults for whatever is missing or wrong. A file that is there but
// cannot be used (unreadable, too large, not UTF-8, a line too long, a value out of range, an unknown
// key name, a key with two meanings) gives one line in `warning` naming what was wrong; a missing or
// empty file gives none. The text is checked before the library's reader sees it.
// Reads through the library's configuration functions, keeping the library's own configuration.
Settings readSettings(const std::string& path, std::string* warning);

// Writes every setting to the file (creating its folders), numbers in as few digits as read back the
// same; false with the reason in `error`. A file there that the game refused to read at all is kept
// beside it first, as FILE.refused (or FILE.refused-2 and on when that is taken).
bool writeSettings(const std::string& path, const Settings& settings, std::string* error);

// Makes one change to the settings the file holds (the defaults for what it lacks) and writes them all
// back, so that the settings in effect from elsewhere (the command line) stay out of the file; false
// with the reason in `error`.
bool changeSettingsFile(const std::string& path, const std::function<void(Settings*)>& change, std::string* error);

// `address` (HOST:PORT) first among the recent addresses, once, the oldest beyond kRecentAddresses forgotten.
void rememberAddress(Settings* settings, const std::string& address);

// The match the menu starts: the length, the difficulty for both sides (a side a person steers
// plays the designed way whatever it is) and the two teams.
MatchSettings matchSettingsOf(const Settings& settings);

// The settings with the command line's choices over them.
Settings withCommandLine(Settings settings, const CommandLine& options);

#endif
