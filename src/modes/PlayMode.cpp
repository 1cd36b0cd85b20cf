// PlayMode: one tick of the menu, a match or a result screen, read from the devices with the settings' keys.
#include "modes/PlayMode.h"

#include <algorithm>
#include <ctime>

#include "app/EventLog.h"
#include "render/GameFrame.h"
#include "modes/MenuHints.h"
#include "modes/OnlinePlay.h"
#include "modes/ReplayViewer.h"
#include "app/ScreenName.h"
#include "camera/Camera.h"
#include "discovery/Discovery.h"
#include "input/GameKeys.h"
#include "input/ReadInput.h"
#include "render/MomentsFrame.h"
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
    : app_(app), saving_(recordPath), menu_(menuScreens(online, recordPath)) {}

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
         [&app] {
             return std::make_unique<CupScreen>(app, cupFilePath(), static_cast<unsigned>(std::time(nullptr)));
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

// A key or button that went down this tick, besides those the loop answers for every screen.
static bool skipPressed(const Devices& devices) {
    for (int code = 1; code < KEY_MAX; ++code) {
        if (devices.pressed[code] && code != kMuteKey && code != kFullscreenKey) {
            return true;
        }
    }
    return std::find(devices.buttonPressed.begin(), devices.buttonPressed.end(), true) != devices.buttonPressed.end();
}

static bool onResultScreen(Screen screen) {
    return screen == Screen::RedWins || screen == Screen::BlueWins;
}

TickEvents PlayMode::step(const Devices& devices) {
    if (show_.replaying()) {
        // The match stands still; Escape skips the replay and leaves as it would have.
        const TickEvents shown = show_.replayTick(skipPressed(devices));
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
    const Moments moments = momentsOf(before, game_);
    if (moments.goalTeam != 0) {
        logEvent(moments.goalTeam == kRedTeam ? "goal red" : "goal blue");
    }
    if (presentation() == Presentation::Today) {
        tellMoments(before.screen, moments, &events);
        watchAgain(before.screen, devices);
    }
    return events;
}

// Today a way to play opens the before-match screen in place of starting the match; its kick-off
// starts it at the next tick. Classic starts it at once, as designed.
void PlayMode::openBeforeMatch(MenuTick* asked) {
    if (presentation() != Presentation::Today || !asked->rules.input.menuEnter ||
        asked->rules.item == kQuitMenuItem) {
        return;
    }
    asked->rules.input.menuEnter = false;
    asked->open = std::make_unique<BeforeMatchScreen>(
        app_, menu_.cursor(), [this](const MatchSettings& chosen) { chosenBeforeMatch_ = chosen; });
}

Presentation PlayMode::presentation() const {
    return app_.settings.classic ? Presentation::Classic : Presentation::Today;
}

void PlayMode::tellMoments(Screen screenBefore, const Moments& moments, TickEvents* events) {
    if (game_.screen == Screen::Menu || game_.screen == Screen::Quit) {
        show_.reset();
        return;
    }
    if (screenBefore != Screen::Playing && game_.screen == Screen::Playing) {
        story_.begin();
        show_.reset();
    }
    if (screenBefore == Screen::Playing) {
        story_.afterTick(moments, game_);
    }
    if (moments.whistle()) {
        events->soundStarts[SoundWhistle] += 1;
    }
    show_.afterTick(moments, game_, app_.settings.instantReplays);
}

void PlayMode::watchAgain(Screen screenBefore, const Devices& devices) {
    const Replay* const match = saving_.lastMatch();
    if (devices.pressed[kWatchAgainKey] && onResultScreen(screenBefore) && onResultScreen(game_.screen) &&
        match != nullptr) {
        logEvent("watch again");
        opening_ = std::make_unique<ReplayViewer>(app_.view, *match);
    }
}

Next PlayMode::next() {
    if (opening_) {
        return Next::open(std::move(opening_));
    }
    return game_.screen == Screen::Quit ? Next::quit() : Next::stay();
}

void PlayMode::draw(BITMAP* frame) const {
    const MatchSettings& match = game_.world.settings;
    const SideLooks sides = kits_.looks(app_.view, match.redTeam, match.blueTeam);
    if (show_.replaying()) {
        drawGameFrame(app_.view, show_.replayed(), menu_.cursor(), presentation(), frame, sides);
        drawInstantReplayMark(frame);
        return;
    }
    drawGameFrame(app_.view, game_, menu_.cursor(), presentation(), frame, sides);
    if (presentation() == Presentation::Today && game_.screen == Screen::Playing && show_.bannerShown()) {
        drawGoalBanner(frame, show_.banner());
    }
    if (presentation() == Presentation::Today && onResultScreen(game_.screen)) {
        drawResultStory(frame, story_, game_.world.redScore, game_.world.blueScore, saving_.lastMatch() != nullptr);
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
    return show_.replaying() ? "" : screenName(game_);
}
