// CupMatch: the rules' keyboard match started at once with the cup's teams, and its result taken as it ends.
#include "modes/CupMatch.h"

#include "app/ScreenName.h"
#include "camera/Camera.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"
#include "render/GameFrame.h"

// The menu's first way to play: red on the keyboard against the computer.
static constexpr int kRedOnKeyboardItem = 1;

CupMatch::CupMatch(AppContext& app, int home, int away, ResultTaker takeResult)
    : app_(app), home_(home), away_(away), takeResult_(std::move(takeResult)) {
    game_.world.settings = matchSettingsOf(app.settings);
    startMatch(game_, kRedOnKeyboardItem);
}

TickEvents CupMatch::step(const Devices& devices) {
    const TickInput input = tickInputFrom(devices, app_.settings.keys, Camera::following(game_.prevBallPos));
    if (!pause_.tickRuns(devices.pressed[kPauseKey], input, game_.screen == Screen::Playing)) {
        return TickEvents();
    }
    const TickEvents events = game_.update(input);
    const bool over = game_.screen == Screen::RedWins || game_.screen == Screen::BlueWins;
    if (over && !resultTaken_) {
        resultTaken_ = true;
        takeResult_(game_.world.redScore, game_.world.blueScore);
    }
    return events;
}

// Escape takes the rules back to their menu: from the match or its result, back to the cup.
Next CupMatch::next() {
    return game_.screen == Screen::Menu || game_.screen == Screen::Quit ? Next::back() : Next::stay();
}

void CupMatch::draw(BITMAP* frame) const {
    const Presentation presentation = app_.settings.classic ? Presentation::Classic : Presentation::Today;
    drawGameFrame(app_.view, game_, kRedOnKeyboardItem, presentation, frame, kits_.looks(app_.view, home_, away_));
    if (pause_.paused()) {
        paused_.draw(frame);
    }
}

std::string CupMatch::screen() const {
    return screenName(game_);
}
