// CupMatch: the rules' keyboard match started at once with the cup's teams, presented as any match, and its result taken as it ends.
#include "modes/CupMatch.h"

#include "app/ScreenName.h"
#include "camera/Camera.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"

// The menu's first way to play: red on the keyboard against the computer.
static constexpr int kRedOnKeyboardItem = 1;

CupMatch::CupMatch(AppContext& app, int home, int away, std::string recordPath, ResultTaker takeResult)
    : app_(app), takeResult_(std::move(takeResult)), saving_(std::move(recordPath)),
      presenter_(app.settings, app.view, "back to the cup") {
    // The tie's home side plays red, the away side blue; their kits are drawn and recorded from the settings.
    game_.world.settings = matchSettingsOf(app.settings);
    game_.world.settings.redTeam = home;
    game_.world.settings.blueTeam = away;
    startMatch(game_, kRedOnKeyboardItem);
    saving_.begin(game_);
}

TickEvents CupMatch::step(const Devices& devices) {
    if (presenter_.replaying()) {
        // The match stands still; Escape skips the replay and leaves as it would have.
        const TickEvents shown = presenter_.replayTick(skipPressed(devices));
        if (!devices.pressed[kQuitKey]) {
            return shown;
        }
    }
    const MomentMarks before = marksOf(game_);
    const TickInput input = tickInputFrom(devices, app_.settings.keys, Camera::following(game_.prevBallPos));
    if (!pause_.tickRuns(devices.pressed[kPauseKey], input, game_.screen == Screen::Playing)) {
        return TickEvents();
    }
    TickEvents events = game_.update(input);
    saving_.afterTick(before.screen, input, game_, devices.pressed[kSaveKey] > 0);
    presenter_.afterTick(before, game_, &events);
    watching_ = presenter_.watchAgain(before.screen, game_, devices, saving_.lastMatch());
    const bool over = game_.screen == Screen::RedWins || game_.screen == Screen::BlueWins;
    if (over && !resultTaken_) {
        resultTaken_ = true;
        takeResult_(game_.world.redScore, game_.world.blueScore);
    }
    return events;
}

// Escape takes the rules back to their menu: from the match or its result, back to the cup.
Next CupMatch::next() {
    if (watching_) {
        return Next::open(std::move(watching_));
    }
    return game_.screen == Screen::Menu || game_.screen == Screen::Quit ? Next::back() : Next::stay();
}

void CupMatch::draw(BITMAP* frame) const {
    presenter_.draw(frame, game_, kRedOnKeyboardItem, saving_.lastMatch() != nullptr);
    if (presenter_.replaying()) {
        return;
    }
    saving_.drawMessage(frame);
    if (pause_.paused()) {
        paused_.draw(frame);
    }
}

std::vector<std::string> CupMatch::shownWords() const {
    return presenter_.words(game_, saving_.lastMatch() != nullptr);
}

std::string CupMatch::screen() const {
    return presenter_.replaying() ? "" : screenName(game_);
}
