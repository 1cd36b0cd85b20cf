// Program entry: start-up of the library and devices, the fixed-tick main loop, and the start-up failures.
#include <allegro.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/MatchSaving.h"
#include "app/ReplayViewer.h"
#include "app/TickSounds.h"
#include "input/ReadInput.h"
#include "match/Game.h"
#include "replay/ReplayFile.h"

#ifndef KICKABOUT_INSTALLED_DATA_ROOT
#define KICKABOUT_INSTALLED_DATA_ROOT ""
#endif
#ifndef KICKABOUT_RELATIVE_DATA_ROOT
#define KICKABOUT_RELATIVE_DATA_ROOT ""
#endif

static constexpr int kSettleMilliseconds = 100;
static constexpr int kUsageError = 2;
static constexpr char kWindowTitle[] = "Kickabout";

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

// Shows the composed frame in the window.
static void showFrame() {
    blit(game->camera->backBuffer, screen, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
}

static void runLoop(MatchSaving& saving) {
    bool running = true;
    while (running) {
        if (game->state == Quit || closeRequested) {
            running = false;
        }
        if (tickFlag) {
            const int stateBefore = game->state;
            const TickInput input = readTickInput();
            playTickSounds(*game->world, game->update(input));
            saving.afterTick(stateBefore, input, *game, saveKeyHeld());
            game->draw();
            saving.drawMessage(game->camera->backBuffer);
            showFrame();
            tickFlag = 0;
        }
        rest(1);
    }
    saving.endRun();
}

static void runReplay(const Replay& replay) {
    ReplayViewer viewer(*game, replay);
    while (!viewer.quit() && !closeRequested) {
        if (tickFlag) {
            playTickSounds(*game->world, viewer.tick(readReplayKeys()));
            game->draw();
            viewer.drawOverlay(game->camera->backBuffer);
            showFrame();
            tickFlag = 0;
        }
        rest(1);
    }
}

struct ReplayOptions {
    std::string recordPath;  // --record FILE
    std::string replayPath;  // --replay FILE
};

// Reads --record FILE or --replay FILE; other arguments are left alone. 0, or the exit status.
static int parseReplayOptions(int argc, char** argv, ReplayOptions* options) {
    for (int k = 1; k < argc; ++k) {
        const bool record = std::strcmp(argv[k], "--record") == 0;
        if (!record && std::strcmp(argv[k], "--replay") != 0) {
            continue;
        }
        if (k + 1 >= argc) {
            std::fprintf(stderr, "kickabout: %s needs a FILE\n", argv[k]);
            return kUsageError;
        }
        (record ? options->recordPath : options->replayPath) = argv[++k];
    }
    if (!options->recordPath.empty() && !options->replayPath.empty()) {
        std::fprintf(stderr, "kickabout: --record and --replay do not go together\n");
        return kUsageError;
    }
    return 0;
}

// Checks the replay options' files before any window opens. 0, or the exit status.
static int checkReplayFiles(const ReplayOptions& options, Replay* replay) {
    std::string error;
    if (!options.replayPath.empty() && !readReplayFile(options.replayPath, replay, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    if (!options.recordPath.empty() && !canRecordTo(options.recordPath, &error)) {
        std::fprintf(stderr, "kickabout: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    tickFlag = 0;
    ReplayOptions options;
    Replay replay;
    int status = parseReplayOptions(argc, argv, &options);
    if (status == 0) {
        status = checkReplayFiles(options, &replay);
    }
    if (status != 0) {
        return status;
    }
    // Without a display the library cannot start, and the next call would crash.
    if (allegro_init() != 0) {
        return failStartup("Graphics Initilization Failed\n", false);
    }
    install_keyboard();
    install_mouse();
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(kFrameColourDepth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, kFrameWidth, kFrameHeight, 0, 0) != 0) {
        return failStartup("Graphics Initilization Failed\n", true);
    }
    set_window_title(kWindowTitle);
    set_close_button_callback(onCloseButton);
    const std::vector<std::string> candidates = dataFolderCandidates();
    const std::string root = findAssetRoot(candidates);
    setAssetRoot(root);
    game = new Game();
    const std::vector<std::string> missing = game->missingAssets();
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
    if (!options.replayPath.empty()) {
        runReplay(replay);
        return 0;
    }
    MatchSaving saving(options.recordPath);
    runLoop(saving);
    return 0;
}
END_OF_MAIN()
