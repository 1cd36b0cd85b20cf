// PlayMode: one tick of the menu, a match or a result screen, read from the devices with the settings' keys.
#include "app/PlayMode.h"

#include "app/GameFrame.h"
#include "app/ScreenName.h"
#include "camera/Camera.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"
#include "render/PausedFrame.h"

// Runs one tick of the game in step(): the devices become a TickInput, the pause decides whether
// the tick runs, the game updates and the saving sees the outcome. next() and draw() only read the
// state this leaves.
PlayMode::PlayMode(AppContext& app, std::string recordPath) : app_(app), saving_(std::move(recordPath)) {}

TickEvents PlayMode::step(const Devices& devices) {
    const TickInput input = tickInputFrom(devices, app_.settings.keys, Camera::following(game_.prevBallPos));
    if (!pause_.tickRuns(devices.pressed[kPauseKey], input, game_.screen == Screen::Playing)) {
        return TickEvents();
    }
    // Taken before update(), which may change the screen, so that afterTick() gets both the screen
    // the input was given on and the game as it is now.
    const Screen screenBefore = game_.screen;
    const TickEvents events = game_.update(input);
    saving_.afterTick(screenBefore, input, game_, devices.pressed[kSaveKey]);
    return events;
}

Next PlayMode::next() {
    return game_.screen == Screen::Quit ? Next::quit() : Next::stay();
}

void PlayMode::draw(BITMAP* frame) const {
    drawGameFrame(app_.view, game_, frame);
    saving_.drawMessage(frame);
    if (pause_.paused()) {
        drawPausedOverlay(frame);
    }
}

std::string PlayMode::screen() const {
    return screenName(game_);
}
