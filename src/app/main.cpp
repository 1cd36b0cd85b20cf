// Program entry: the command line, the start-up of the library, devices, window and assets with its failures, then the loop.
#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "assets/Assets.h"
#include "app/CommandLine.h"
#include "app/Headless.h"
#include "modes/MatchSaving.h"
#include "modes/OnlinePlay.h"
#include "modes/PlayMode.h"
#include "modes/ReplayViewer.h"
#include "app/Settings.h"
#include "app/SoundDevice.h"
#include "discovery/Discovery.h"
#include "files/Folders.h"
#include "input/KeyPresses.h"
#include "export/ExportCommand.h"
#include "pads/Pads.h"
#include "replay/ReplayFile.h"

#ifndef KICKABOUT_INSTALLED_DATA_ROOT
#define KICKABOUT_INSTALLED_DATA_ROOT ""
#endif
#ifndef KICKABOUT_RELATIVE_DATA_ROOT
#define KICKABOUT_RELATIVE_DATA_ROOT ""
#endif

static constexpr int kSettleMilliseconds = 100;
// The exit status of a command line that is refused.
static constexpr int kBadCommandLine = 2;
// The exit status of --join alone when no free game answers on the local network.
static constexpr int kNoGameFound = 1;

// Leaves graphics mode when asked, shows the message and gives the failure exit status.
static int failStartup(const std::string& message, bool leaveGraphics) {
    if (leaveGraphics) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }
    allegro_message("%s", message.c_str());
    return 1;
}

// The same for the graphics themselves, with the library's own reason on standard error.
static int failGraphics(bool leaveGraphics) {
    const std::string reason = allegro_error;
    if (!reason.empty()) {
        std::fprintf(stderr, "kickabout: %s\n", reason.c_str());
    }
    return failStartup("Graphics Initilization Failed\n", leaveGraphics);
}

// The program's path is read from the system: the library knows it only once a window's system driver
// has started, and a clip is exported with none.
static std::vector<std::string> dataFolderCandidates() {
    return assetRootCandidates(runningProgramPath(), KICKABOUT_RELATIVE_DATA_ROOT, KICKABOUT_INSTALLED_DATA_ROOT);
}

// A candidate folder as a player reads it: the working directory by its path.
static std::string shownFolder(const std::string& root) {
    if (!root.empty()) {
        return root;
    }
    char here[1024];
    return getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" : "./";
}

// Pictures and sounds that did not load: one line for standard error and a short box for the player.
struct MissingFilesReport {
    std::string line;
    std::string box;
};

static constexpr size_t kMissingFilesNamed = 3;

static MissingFilesReport missingFilesReport(const std::vector<std::string>& missing,
                                             const std::vector<std::string>& searched, const std::string& root) {
    MissingFilesReport report;
    if (!hasDataFolder(root)) {
        report.line = "kickabout: no data folder found; looked in";
        report.box = "Kickabout cannot find its pictures and sounds.\nIt looked for a folder \"data\" in:\n";
        for (const std::string& folder : searched) {
            report.line += " " + shownFolder(folder) + "data";
            report.box += "    " + shownFolder(folder) + "data\n";
        }
        report.box += "Start the game from the folder that holds data/ (./play.sh does),\nor install it.\n";
        return report;
    }
    std::string named;
    for (size_t i = 0; i < missing.size() && i < kMissingFilesNamed; ++i) {
        const std::string name = missing[i].substr(missing[i].rfind('/') + 1);
        named += (i == 0 ? "" : ", ") + name;
        report.box += "    " + name + "\n";
    }
    if (missing.size() > kMissingFilesNamed) {
        const std::string more = "and " + std::to_string(missing.size() - kMissingFilesNamed) + " more";
        named += " " + more;
        report.box += "    " + more + "\n";
    }
    const std::string folder = shownFolder(root) + "data";
    report.line = "kickabout: cannot read " + named + " in " + folder;
    report.box = "Kickabout cannot read these files in " + folder + ":\n" + report.box +
                 "Install the game again (in its source tree: build/assetgen data).\n";
    return report;
}

// The settings file with the command line over it; the file's problems in one line on standard error.
static Settings effectiveSettings(const CommandLine& options) {
    std::string warning;
    const Settings fromFile = readSettings(settingsPath(), &warning);
    if (!warning.empty()) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    return withCommandLine(fromFile, options);
}

// The library, the devices, the window, the pictures and sounds and the timer, ready for the loop; 0, or
// the failure's exit status.
static int startGame(std::unique_ptr<App>* app, const CommandLine& options) {
    // Without a display the library cannot start, and the next call would crash.
    if (allegro_init() != 0) {
        return failGraphics(false);
    }
    *app = std::make_unique<App>(effectiveSettings(options));
    if (install_keyboard() == 0) {
        startCountingKeyPresses();
    }
    // The mouse is installed with the other devices, before the window; its failure is told after the
    // timer's, in the order the start-up reports its failures.
    const bool mouseInstalled = install_mouse() != -1;
    set_color_depth(kFrameColourDepth);
    std::string note;
    if (!(*app)->openWindow(&note)) {
        return failGraphics(true);
    }
    (*app)->startPads();
    if (!note.empty()) {
        std::fprintf(stderr, "%s\n", note.c_str());
    }
    const std::vector<std::string> candidates = dataFolderCandidates();
    const std::string root = findAssetRoot(candidates);
    loadSounds(&(*app)->sounds(), root);
    loadPictures(&(*app)->view(), root);
    const std::vector<std::string> missing = missingAssets((*app)->view(), (*app)->sounds(), root);
    if (!missing.empty()) {
        const MissingFilesReport report = missingFilesReport(missing, candidates, root);
        std::fprintf(stderr, "%s\n", report.line.c_str());
        return failStartup(report.box, true);
    }
    rest(kSettleMilliseconds);
    if (!(*app)->startTimer()) {
        return failStartup("Timer Initilization Failed\n", true);
    }
    if (!mouseInstalled) {
        return failStartup("Mouse Initilization Failed\n", true);
    }
    if (installQuietSound() != 0) {
        return failStartup("Sound Initilization Failed\n", false);
    }
    (*app)->soundStarted(soundDeviceFound());
    if (!soundDeviceFound()) {
        std::fprintf(stderr, "kickabout: no sound device found; playing without sound\n");
    }
    return 0;
}

// Starts the game and runs these modes (the last on show) until it ends; its exit status.
static int runGame(const CommandLine& options,
                   const std::function<std::vector<std::unique_ptr<Mode>>(AppContext& context)>& firstModes) {
    std::unique_ptr<App> app;
    const int status = startGame(&app, options);
    if (status != 0) {
        return status;
    }
    if (!app->run(firstModes(app->context()))) {
        return failStartup("The display can no longer be set\n", true);
    }
    return 0;
}

// The port to host on and the delay of an online match, as the settings in effect give them.
static OnlineOptions onlineOptionsFrom(const Settings& settings) {
    OnlineOptions online;
    online.port = settings.port;
    online.delay = settings.delay;
    return online;
}

// The game as a person plays it: the menu, matches, result screens; each match kept for S and --record.
static int playMode(const CommandLine& options) {
    std::string error;
    if (!options.recordFile.empty() && !canRecordTo(options.recordFile, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    return runGame(options, [&options](AppContext& context) {
        std::vector<std::unique_ptr<Mode>> modes;
        modes.push_back(std::make_unique<PlayMode>(context, options.recordFile, onlineOptionsFrom(context.settings)));
        return modes;
    });
}

// A saved match watched in the window, alone: leaving it ends the game. The file is read and checked
// before any window opens.
static int replayMode(const CommandLine& options) {
    Replay replay;
    std::string error;
    if (!readReplayFile(options.replayFile, &replay, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    return runGame(options, [&replay](AppContext& context) {
        std::vector<std::unique_ptr<Mode>> modes;
        modes.push_back(std::make_unique<ReplayViewer>(context.view, std::move(replay)));
        return modes;
    });
}

// --export: a clip of a replay written with no window, as fast as the machine allows.
static int exportMode(const CommandLine& options) {
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout: the library did not start\n");
        return 1;
    }
    ExportRequest request;
    request.assetRoot = findAssetRoot(dataFolderCandidates());
    request.replayFile = options.replayFile;
    request.videoFile = options.exportFile;
    request.from = options.exportFrom;
    request.to = options.exportTo;
    request.highlights = options.highlights;
    request.scale = static_cast<int>(options.scale.value_or(kDefaultClipScale));
    request.whistles = !options.classic;
    return exportClip(request);
}

// --host or --join: the online match in the window, then the menu.
static int onlineMode(const CommandLine& options) {
    std::string address = options.joinHost;
    std::optional<int> joinPort = options.joinPort;
    if (options.mode == RunMode::Join && address.empty()) {
        const std::vector<FoundGame> games = findGames(kDiscoveryWaitMs);
        for (const FoundGame& found : games) {
            std::printf("kickabout: found %s\n", describeFoundGame(found).c_str());
        }
        const FoundGame* const chosen = firstFreeGame(games);
        if (chosen == nullptr) {
            std::fprintf(stderr, "kickabout: no free game found on this network; name the host with --join HOST\n");
            return kNoGameFound;
        }
        address = chosen->address;
        joinPort = chosen->port;
    }
    return runGame(options, [&options, &address, &joinPort](AppContext& context) {
        OnlineOptions online = onlineOptionsFrom(context.settings);
        online.host = options.mode == RunMode::Host;
        online.address = address;
        if (!online.host) {
            online.port = static_cast<uint16_t>(joinPort.value_or(kDefaultPort));
        }
        online.answerDiscovery = true;
        online.portMapping = context.settings.portMapping;
        auto play = std::make_unique<PlayMode>(context, options.recordFile, onlineOptionsFrom(context.settings));
        auto match = makeOnlineMode(context, online, options.recordFile);
        std::vector<std::unique_ptr<Mode>> modes;
        modes.push_back(std::move(play));
        modes.push_back(std::move(match));
        return modes;
    });
}

// --pads: the pads found, one a line, or "No gamepad found"; no display needed.
static int padsMode(const CommandLine& options) {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "kickabout: the library did not start\n");
        return 1;
    }
    const Settings settings = effectiveSettings(options);
    Pads pads;
    std::string note;
    pads.start(settings.padMappings, &note);
    if (!note.empty()) {
        std::fprintf(stderr, "kickabout: %s\n", note.c_str());
    }
    std::fputs(padList(pads.list()).c_str(), stdout);
    return 0;
}

// Writes the settings in effect (defaults, file, command line) to the settings file; no display needed.
static int saveSettingsMode(const CommandLine& options) {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "kickabout: the library did not start\n");
        return 1;
    }
    const Settings settings = effectiveSettings(options);
    const std::string path = settingsPath();
    std::string error;
    if (!writeSettings(path, settings, &error)) {
        std::fprintf(stderr, "kickabout: settings not saved: %s\n", error.c_str());
        return 1;
    }
    std::printf("kickabout: settings saved to %s\n", path.c_str());
    return 0;
}
// A refused command line: the reason in one line, then the usage.
static int refuseCommandLine(const std::string& reason) {
    std::fprintf(stderr, "kickabout: %s\n%s", reason.c_str(), usageLine().c_str());
    return kBadCommandLine;
}

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        return refuseCommandLine(parsed.error);
    }
    const CommandLine& options = parsed.options;
    switch (options.mode) {
        case RunMode::Help:
            std::fputs(helpText().c_str(), stdout);
            return 0;
        case RunMode::Version:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case RunMode::Pads:
            return padsMode(options);
        case RunMode::SaveSettings:
            return saveSettingsMode(options);
        case RunMode::Play:
            return playMode(options);
        case RunMode::Replay:
            return replayMode(options);
        case RunMode::Export:
            return exportMode(options);
        case RunMode::Host:
        case RunMode::Join:
            return onlineMode(options);
    }
    return 0;
}
END_OF_MAIN()
