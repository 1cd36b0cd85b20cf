// Program entry: start-up of the library and devices, the fixed-tick main loop, and the start-up failures.
#include <allegro.h>

#include <atomic>
#include <string>
#include <vector>

#include "match/Game.h"

static constexpr int kWindowWidth = 800;
static constexpr int kWindowHeight = 600;
static constexpr int kColourDepth = 16;
static constexpr int kTickMilliseconds = 30;
static constexpr int kSettleMilliseconds = 100;

static std::atomic<unsigned char> tickFlag{0};
static Game* game = nullptr;

static void onTimerTick() {
    tickFlag = 1;
}

// Leaves graphics mode when asked, shows the message and gives the failure exit status.
static int failStartup(const std::string& message, bool leaveGraphics) {
    if (leaveGraphics) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }
    allegro_message("%s\n", message.c_str());
    return 1;
}

static std::string missingFilesMessage(const std::vector<std::string>& missing) {
    std::string message;
    for (const std::string& name : missing) {
        if (!message.empty()) {
            message += "\n";
        }
        message += "Could not load " + name;
    }
    return message;
}

static void runLoop() {
    bool running = true;
    while (running) {
        if (game->state == Quit) {
            running = false;
        }
        if (tickFlag) {
            game->update();
            game->draw();
            blit(game->camera->backBuffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
            tickFlag = 0;
        }
        rest(1);
    }
}

int main(int, char**) {
    tickFlag = 0;
    // Without a display the library cannot start, and the next call would crash.
    if (allegro_init() != 0) {
        return failStartup("Graphics Initilization Failed", false);
    }
    install_keyboard();
    install_mouse();
    install_joystick(JOY_TYPE_AUTODETECT);
    set_color_depth(kColourDepth);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, kWindowWidth, kWindowHeight, 0, 0) != 0) {
        return failStartup("Graphics Initilization Failed", true);
    }
    game = new Game();
    const std::vector<std::string> missing = game->missingAssets();
    if (!missing.empty()) {
        return failStartup(missingFilesMessage(missing), true);
    }
    rest(kSettleMilliseconds);
    if (install_int(onTimerTick, kTickMilliseconds) != 0) {
        return failStartup("Timer Initilization Failed", true);
    }
    if (install_mouse() == -1) {
        return failStartup("Mouse Initilization Failed", true);
    }
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        return failStartup("Sound Initilization Failed", false);
    }
    runLoop();
    return 0;
}
END_OF_MAIN()
