// PlayMode: one tick of the menu, a match or a result screen, read from the devices with the settings' keys.
#include "modes/PlayMode.h"

#include <ctime>

#include "app/EventLog.h"
#include "modes/MenuHints.h"
#include "modes/OnlinePlay.h"
#include "modes/ReplayViewer.h"
#include "app/ScreenName.h"
#include "camera/Camera.h"
#include "discovery/Discovery.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"
#include "render/PausedFrame.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayFolder.h"
#include "modes/OnlineScreen.h"
#include "modes/OptionsScreen.h"
#include "modes/ReplaysScreen.h"
#include "cup/CupFile.h"
#include "modes/CupScreen.h"
#include "modes/BeforeMatchScreen.h"

static bool onMenu(const Game& game) {
    return game.screen == Screen::Menu;
}

PlayMode::PlayMode(AppContext& app, std::string recordPath, const OnlineOptions& online)
    : app_(app), saving_(recordPath), menu_(menuScreens(online, recordPath)),
      presenter_(app.settings, app.view, "menu") {}

MenuScreens PlayMode::menuScreens(const OnlineOptions& online, const std::string& recordPath) {
    AppContext& app = app_;
    const OnlineModeFactory openMatch = onlineModeFactory(app, recordPath);
    const ReplaysScreen::ViewerFactory openViewer = [&app](const std::string& path,
                                                           std::string* error) -> std::unique_ptr<Mode> {
        logEvent("watch " + path);
        Replay replay;
        if (!readReplayFile(path, &replay, error)) {
            return nullptr;
        }
        return std::make_unique<ReplayViewer>(app.view, std::move(replay));
    };
    return MenuScreens{
        {MenuScreen::Cup,
         [&app, recordPath] {
             return std::make_unique<CupScreen>(app, cupFilePath(), static_cast<unsigned>(std::time(nullptr)),
                                                recordPath);
         }},
        {MenuScreen::Online,
         [&app, online, openMatch] {
             return std::make_unique<OnlineScreen>(app.settings, online, openMatch,
                                                   [] { return std::make_unique<GameFinder>(); });
         }},
        {MenuScreen::Replays,
         [&app, openViewer] { return std::make_unique<ReplaysScreen>(replayFolder(), openViewer, app.view.assetRoot); }},
        {MenuScreen::Options, [&app] { return std::make_unique<OptionsScreen>(app); }},
    };
}

TickEvents PlayMode::step(const Devices& devices) {
    if (presenter_.replaying()) {
        // The match stands still; Escape skips the replay and leaves as it would have.
        const TickEvents shown = presenter_.replayTick(skipPressed(devices));
        if (!devices.pressed[kQuitKey]) {
            return shown;
        }
    }
    const MomentMarks before = marksOf(game_);
    TickInput input;
    TickEvents events;
    if (onMenu(game_)) {
        // The match the menu starts has the settings in effect as it starts, or those chosen before it.
        game_.world.settings = chosenBeforeMatch_ ? *chosenBeforeMatch_ : matchSettingsOf(app_.settings);
        MenuTick asked;
        if (chosenBeforeMatch_) {
            asked.rules.item = rulesItemOf(menu_.cursor());
            asked.rules.input = enterAlone();
            chosenBeforeMatch_.reset();
        } else {
            asked = menu_.step(devices, game_.menuCursor);
            openBeforeMatch(&asked);
        }
        opening_ = std::move(asked.open);
        input = asked.rules.input;
        events = stepRulesMenu(&game_, asked.rules);
        clickHeldFromMenu_ = devices.mouseLeft;
    } else {
        input = tickInputFrom(devices, app_.settings.keys, Camera::following(game_.prevBallPos));
        // The click that chose a way to play is no press of the button in the match it starts.
        clickHeldFromMenu_ = clickHeldFromMenu_ && devices.mouseLeft;
        input.mouseLeft = input.mouseLeft && !clickHeldFromMenu_;
        if (!pause_.tickRuns(devices.pressed[kPauseKey], input, game_.screen == Screen::Playing)) {
            return TickEvents();
        }
        events = game_.update(input);
    }
    saving_.afterTick(before.screen, input, game_, devices.pressed[kSaveKey] > 0);
    presenter_.afterTick(before, game_, &events);
    if (std::unique_ptr<Mode> viewer = presenter_.watchAgain(before.screen, game_, devices, saving_.lastMatch())) {
        opening_ = std::move(viewer);
    }
    return events;
}

// Today a way to play opens the before-match screen in place of starting the match; its kick-off
// starts it at the next tick. Classic starts it at once, as designed.
void PlayMode::openBeforeMatch(MenuTick* asked) {
    if (presenter_.presentation() != Presentation::Today || !asked->rules.input.menuEnter ||
        asked->rules.item == kQuitMenuItem) {
        return;
    }
    asked->rules.input.menuEnter = false;
    asked->open = std::make_unique<BeforeMatchScreen>(
        app_, menu_.cursor(), [this](const MatchSettings& chosen) { chosenBeforeMatch_ = chosen; });
}

Next PlayMode::next() {
    if (opening_) {
        return Next::open(std::move(opening_));
    }
    return game_.screen == Screen::Quit ? Next::quit() : Next::stay();
}

void PlayMode::draw(BITMAP* frame) const {
    presenter_.draw(frame, game_, menu_.cursor(), saving_.lastMatch() != nullptr);
    if (presenter_.replaying()) {
        return;
    }
    if (onMenu(game_)) {
        drawChangedMenuHints(frame, app_.view, app_.settings.keys);
    }
    saving_.drawMessage(frame);
    if (pause_.paused()) {
        paused_.draw(frame);
    }
}

std::string PlayMode::screen() const {
    return presenter_.replaying() ? "" : screenName(game_);
}
