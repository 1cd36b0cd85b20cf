// Program entry: the command line, start-up of the library and devices, one fixed-tick loop per mode, and the start-up failures.
#include <allegro.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/EventLog.h"
#include "app/Headless.h"
#include "app/KeyPress.h"
#include "app/MatchSaving.h"
#include "app/OnlinePlay.h"
#include "app/Pause.h"
#include "app/ReplayViewer.h"
#include "app/Settings.h"
#include "app/TickSounds.h"
#include "app/ViewerClip.h"
#include "discovery/Discovery.h"
#include "export/ExportCommand.h"
#include "input/ReadInput.h"
#include "match/Game.h"
#include "render/PausedFrame.h"
#include "render/View.h"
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

static std::atomic<unsigned char> tickFlag{0};
static std::atomic<unsigned char> closeRequested{0};
static Game* game = nullptr;

static void onTimerTick() {
    tickFlag = 1;
}

// The window's close button ends the game as the menu's Quit does.
static void onCloseButton() {
    closeRequested = 1;
}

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

static std::vector<std::string> dataFolderCandidates() {
    char executable[1024];
    get_executable_name(executable, sizeof executable);
    return assetRootCandidates(executable, KICKABOUT_RELATIVE_DATA_ROOT, KICKABOUT_INSTALLED_DATA_ROOT);
}

static std::string missingFilesMessage(const std::vector<std::string>& missing,
                                       const std::vector<std::string>& searched, bool found) {
    std::string message;
    for (const std::string& name : missing) {
        message += "Could not load " + name + "\n";
    }
    if (!found) {
        message += "No data folder in the working directory";
        for (size_t i = 1; i < searched.size(); ++i) {
            message += ", " + searched[i] + "data";
        }
        message += "\n";
    }
    return message;
}

// What the running game holds besides the match: its settings, its window, and the keys it answers itself.
struct App {
    Settings settings;
    Display display;
    Pause pause;
    KeyPress muteKey;
    KeyPress fullscreenKey;
    bool muted = false;
    bool displayLost = false;
    View* view = nullptr;  // made once the graphics mode is set
    Sounds sounds;
    MatchSaving* saving = nullptr;  // while playing
    ReplayViewer* viewer = nullptr;  // while watching a replay
    ViewerClip* viewerClip = nullptr;  // the clip E saves while watching
};
static App* app = nullptr;

// M mutes and unmutes; F11 switches between the window and the full screen.
static void answerAppKeys(const AppKeys& keys) {
    if (app->muteKey.pressed(keys.mute)) {
        app->muted = !app->muted;
    }
    if (app->fullscreenKey.pressed(keys.fullscreen)) {
        std::string note;
        app->displayLost = !app->display.toggleFullscreen(&note);
        if (!note.empty()) {
            std::fprintf(stderr, "%s\n", note.c_str());
        }
    }
}

// One tick of play: the devices read, the match advanced unless paused, its sounds played, the frame shown.
static void playTick() {
    const TickInput input = readTickInput(app->settings.keys, app->display.view());
    const AppKeys keys = readAppKeys();
    answerAppKeys(keys);
    if (app->pause.tickRuns(keys.pause, input, game->state == Playing)) {
        const int stateBefore = game->state;
        playTickSounds(app->sounds, game->update(input), app->muted ? 0 : app->settings.volume);
        app->saving->afterTick(stateBefore, input, *game, saveKeyHeld());
    }
    app->view->draw(*game);
    app->saving->drawMessage(app->view->backBuffer);
    if (app->pause.paused()) {
        drawPausedOverlay(app->view->backBuffer);
    }
    if (!app->displayLost) {
        app->display.show(app->view->backBuffer);
    }
}

// An online match, then the game as usual once it is over.
static Mode* online = nullptr;

static void onlineTick() {
    if (online == nullptr) {
        playTick();
        return;
    }
    static Devices devices;
    devices = readDevices(app->display.view(), devices);
    answerAppKeys(readAppKeys());
    playTickSounds(app->sounds, online->step(devices), app->muted ? 0 : app->settings.volume);
    if (online->next().kind == Next::Kind::Back) {
        online = nullptr;
        game->state = kQuitMenuItem;
        playTick();
        return;
    }
    static std::string shownScreen;
    if (online->screen() != shownScreen) {
        shownScreen = online->screen();
        logEvent("screen " + shownScreen);
    }
    online->draw(app->view->backBuffer);
    if (!app->displayLost) {
        app->display.show(app->view->backBuffer);
    }
}

// Between ticks the online match reads the network as it arrives.
static void onlineIdle() {
    if (online == nullptr || !online->idle(1)) {
        rest(1);
    }
}

// One tick of a replay: its keys, a frame of play with its sounds, the overlay, the frame shown.
static void replayTick() {
    answerAppKeys(readAppKeys());
    const ReplayKeys keys = readReplayKeys();
    playTickSounds(app->sounds, app->viewer->tick(keys), app->muted ? 0 : app->settings.volume);
    app->viewerClip->tick(keys.clip, app->viewer->shownTick());
    app->view->draw(*game);
    app->viewer->drawOverlay(app->view->backBuffer);
    app->viewerClip->drawMessage(app->view->backBuffer);
    if (!app->displayLost) {
        app->display.show(app->view->backBuffer);
    }
}

// Runs `tick` once every timer tick until `done`, the window's close button, or a lost display; `idle`
// waits between ticks.
static void runLoop(void (*tick)(), bool (*done)(), void (*idle)() = [] { rest(1); }) {
    bool running = true;
    while (running) {
        if (done() || closeRequested || app->displayLost) {
            running = false;
        }
        if (tickFlag) {
            logKeysGoingDown();
            tick();
            logScreen(game->state);
            tickFlag = 0;
        }
        idle();
    }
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

// The library, the devices, the window and the game, ready for a loop; 0, or the failure's exit status.
static int startGame(const CommandLine& options) {
    tickFlag = 0;
    // Without a display the library cannot start, and the next call would crash.
    if (allegro_init() != 0) {
        return failGraphics(false);
    }
    app = new App();
    app->settings = effectiveSettings(options);
    app->muted = !app->settings.sound;
    install_keyboard();
    install_mouse();
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(kFrameColourDepth);
    std::string note;
    if (!app->display.open(app->settings.scale, app->settings.fullscreen, &note)) {
        return failGraphics(true);
    }
    if (!note.empty()) {
        std::fprintf(stderr, "%s\n", note.c_str());
    }
    set_close_button_callback(onCloseButton);
    const std::vector<std::string> candidates = dataFolderCandidates();
    const std::string root = findAssetRoot(candidates);
    setAssetRoot(root);
    game = new Game();
    app->view = new View();
    loadSounds(&app->sounds);
    loadPictures(app->view);
    const std::vector<std::string> missing = missingAssets(*app->view, app->sounds);
    if (!missing.empty()) {
        return failStartup(missingFilesMessage(missing, candidates, hasDataFolder(root)), true);
    }
    rest(kSettleMilliseconds);
    if (install_int(onTimerTick, kTickMilliseconds) != 0) {
        return failStartup("Timer Initilization Failed\n", true);
    }
    if (install_mouse() == -1) {
        return failStartup("Mouse Initilization Failed\n", true);
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        return failStartup("Sound Initilization Failed\n", false);
    }
    return 0;
}

// The game as a person plays it: the menu, matches, result screens; each match kept for S and --record.
static int playMode(const CommandLine& options) {
    std::string error;
    if (!options.recordFile.empty() && !canRecordTo(options.recordFile, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    const int status = startGame(options);
    if (status != 0) {
        return status;
    }
    app->saving = new MatchSaving(options.recordFile);
    runLoop(playTick, [] { return game->state == Quit; });
    app->saving->endRun();
    if (app->displayLost) {
        return failStartup("The display can no longer be set\n", true);
    }
    return 0;
}

// A saved match watched in the window; the file is read and checked before any window opens.
static int replayMode(const CommandLine& options) {
    Replay replay;
    std::string error;
    if (!readReplayFile(options.replayFile, &replay, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    const int status = startGame(options);
    if (status != 0) {
        return status;
    }
    app->viewer = new ReplayViewer(*game, replay);
    app->viewerClip = new ViewerClip(replay);
    runLoop(replayTick, [] { return app->viewer->quit(); });
    app->viewerClip->finish();
    if (app->displayLost) {
        return failStartup("The display can no longer be set\n", true);
    }
    return 0;
}

// --export: a clip of a replay written with no window, as fast as the machine allows.
static int exportMode(const CommandLine& options) {
    if (!startHeadless()) {
        std::fprintf(stderr, "kickabout: the library did not start\n");
        return 1;
    }
    setAssetRoot(findAssetRoot(dataFolderCandidates()));
    ExportRequest request;
    request.replayFile = options.replayFile;
    request.videoFile = options.exportFile;
    request.from = options.exportFrom;
    request.to = options.exportTo;
    request.highlights = options.highlights;
    request.scale = static_cast<int>(options.scale.value_or(kDefaultClipScale));
    return exportClip(request);
}

// --host or --join: the online match in the window, then the menu.
static int onlineMode(const CommandLine& options) {
    std::string address = options.joinHost;
    std::optional<int> port = options.port ? options.port : options.joinPort;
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
        port = chosen->port;
    }
    const int status = startGame(options);
    if (status != 0) {
        return status;
    }
    OnlineOptions online;
    online.host = options.mode == RunMode::Host;
    online.address = address;
    online.port = static_cast<uint16_t>(port.value_or(kDefaultPort));
    online.answerDiscovery = true;
    online.delay = options.delay.value_or(kDefaultInputDelay);
    online.portMapping = app->settings.portMapping;
    AppContext context{app->settings, *app->view, nullptr};
    const std::unique_ptr<Mode> mode = makeOnlineMode(context, online, options.recordFile);
    ::online = mode.get();
    app->saving = new MatchSaving(options.recordFile);
    runLoop(onlineTick, [] { return game->state == Quit; }, onlineIdle);
    if (::online != nullptr) {
        ::online->close();
    }
    app->saving->endRun();
    if (app->displayLost) {
        return failStartup("The display can no longer be set\n", true);
    }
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
