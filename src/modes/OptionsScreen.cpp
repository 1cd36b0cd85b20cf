// OptionsScreen: the cursor, the waits for a key, a button or an answer, and each change made and saved.
#include "modes/OptionsScreen.h"

#include <algorithm>
#include <cmath>

#include "input/GameKeys.h"
#include "modes/MatchChoices.h"
#include "modes/OptionsRows.h"
#include "modes/ScreenKeys.h"
#include "modes/ServersScreen.h"

// The window's row choice that the settings show: the full screen (after the `scales` window sizes),
// else the nearest whole scale offered.
static int windowChoiceOf(const Settings& settings, int scales) {
    if (settings.fullscreen) {
        return scales;
    }
    return std::clamp(static_cast<int>(std::lround(settings.scale)) - 1, 0, scales - 1);
}

// The volume one step up or down from `volume`, on the steps' grid, within 0 and full.
static int steppedVolume(int volume, int step) {
    const int below = volume / kVolumeStep * kVolumeStep;
    const int next = step > 0 ? below + kVolumeStep : (below == volume ? below - kVolumeStep : below);
    return std::clamp(next, 0, kFullVolume);
}

// A sound at the volume now in effect, so the player hears what he chose.
static TickEvents sample() {
    TickEvents events;
    events.soundStarts[SoundKick] = 1;
    return events;
}

OptionsScreen::OptionsScreen(AppContext& context)
    : context_(context), windowChoice_(windowChoiceOf(context.settings, context.windowScales)) {}

int OptionsScreen::fullScreenChoice() const {
    return std::max(1, context_.windowScales);
}

TickEvents OptionsScreen::step(const Devices& devices) {
    switch (waiting_) {
    case Waiting::Key:
        awaitKey(devices);
        return TickEvents();
    case Waiting::Button:
        awaitButton(devices);
        return TickEvents();
    case Waiting::DefaultsAnswer:
        answerDefaults(devices);
        return TickEvents();
    case Waiting::Nothing:
        break;
    }
    return browse(devices);
}

Next OptionsScreen::next() {
    if (opening_) {
        return Next::open(std::move(opening_));
    }
    if (leaving_) {
        leaving_ = false;
        return Next::back();
    }
    return Next::stay();
}

TickEvents OptionsScreen::browse(const Devices& devices) {
    MenuKeys keys = menuKeys(devices);
    if (keys.back) {
        leaving_ = true;
        return TickEvents();
    }
    row_ = std::clamp(row_ + keys.rows(), 0, kOptionRows - 1);
    const int pointed = pointedRow(devices);
    if (pointed >= 0 && (devices.mouseMoved || devices.mouseLeftPressed)) {
        row_ = pointed;
        if (row_ < kFirstButtonRow) {
            blueColumn_ = devices.mouseX >= kBlueX;
        }
    }
    keys.choose = keys.choose || (pointed >= 0 && devices.mouseLeftPressed);
    const int sideSteps = devices.pressed[kOptionOnKey] + (devices.stickRightPressed ? 1 : 0) - devices.pressed[kOptionBackKey] -
                          (devices.stickLeftPressed ? 1 : 0);
    if (sideSteps != 0) {
        return sideways(sideSteps);
    }
    return keys.choose ? choose() : TickEvents();
}

// The row whose line the pointer is on, across the table; -1 for none.
int OptionsScreen::pointedRow(const Devices& devices) const {
    if (devices.mouseX < kLabelX || devices.mouseX >= kBlueX + kColumnWidth) {
        return -1;
    }
    for (int row = 0; row < kOptionRows; ++row) {
        const int top = optionRowY(row) - (kTableRowStep - text_height(font)) / 2;
        if (devices.mouseY >= top && devices.mouseY < top + kTableRowStep) {
            return row;
        }
    }
    return -1;
}

TickEvents OptionsScreen::sideways(int step) {
    if (row_ < kFirstButtonRow) {
        blueColumn_ = step > 0;
    } else if (row_ == kWindowRow) {
        const int choice = std::clamp(windowChoice_ + step, 0, fullScreenChoice());
        if (choice != windowChoice_) {
            notice_.clear();
            chooseWindow(choice);
        }
    } else if (row_ == kSoundRow) {
        // Each press switches: two at once leave the sound as it was.
        return step % 2 != 0 ? switchSound() : TickEvents();
    } else if (row_ == kVolumeRow) {
        return changeVolume(step);
    } else if (row_ >= kFirstPadRow && row_ < kDeadZoneRow) {
        changePadSide(row_ - kFirstPadRow, step);
    } else if (row_ == kDeadZoneRow) {
        changeDeadZone(step);
    } else if (row_ == kPresentationRow) {
        changePresentation(step);
    } else if (row_ >= kLengthRow && row_ <= kBlueTeamRow) {
        changeMatch(step);
    }
    return TickEvents();
}

// The sides a pad's row goes through to the right: blue, red, then back to the keys.
static constexpr PadSide kPadSideTurn[] = {PadSide::Blue, PadSide::Red, PadSide::None};
static constexpr int kPadSideChoices = 3;

static int turnIndex(PadSide side) {
    return side == PadSide::Blue ? 0 : side == PadSide::Red ? 1 : 2;
}

// The pad takes the next side in turn; one that played that side takes this one's (Pads::setSide).
// For this run of the game only: a pad's side is not a setting, as the pads plugged in change.
void OptionsScreen::changePadSide(int index, int step) {
    if (context_.pads == nullptr || index >= static_cast<int>(context_.pads->list().size())) {
        return;
    }
    const PadInfo& pad = context_.pads->list()[static_cast<size_t>(index)];
    const int turned = ((turnIndex(pad.side) + step) % kPadSideChoices + kPadSideChoices) % kPadSideChoices;
    context_.pads->setSide(pad.id, kPadSideTurn[turned]);
    notice_.clear();
}

void OptionsScreen::changeDeadZone(int step) {
    const int deadZone = std::clamp(context_.settings.deadZone + step * kDeadZoneStep, kLeastDeadZone, kMostDeadZone);
    if (deadZone != context_.settings.deadZone) {
        notice_.clear();
        save([deadZone](Settings* settings) { settings->deadZone = deadZone; });
    }
}

// The length, the difficulty or a side's team one choice along: for every match from the next on.
void OptionsScreen::changeMatch(int step) {
    const Settings& now = context_.settings;
    int ticks = now.matchTicks;
    Level level = now.difficulty;
    int red = now.redTeam;
    int blue = now.blueTeam;
    if (row_ == kLengthRow) {
        ticks = steppedLength(ticks, step);
    } else if (row_ == kDifficultyRow) {
        level = steppedLevel(level, step);
    } else {
        int& team = row_ == kRedTeamRow ? red : blue;
        team = steppedTeam(team, step);
    }
    if (ticks == now.matchTicks && level == now.difficulty && red == now.redTeam && blue == now.blueTeam) {
        return;
    }
    notice_.clear();
    save([ticks, level, red, blue](Settings* settings) {
        settings->matchTicks = ticks;
        settings->difficulty = level;
        settings->redTeam = red;
        settings->blueTeam = blue;
    });
}

TickEvents OptionsScreen::choose() {
    notice_.clear();
    if (row_ < kFirstButtonRow) {
        waiting_ = Waiting::Key;
    } else if (row_ < kWindowRow) {
        waiting_ = Waiting::Button;
    } else if (row_ == kWindowRow) {
        chooseWindow(windowChoice_);
    } else if (row_ == kSoundRow) {
        return switchSound();
    } else if (row_ >= kFirstPadRow && row_ < kDeadZoneRow) {
        changePadSide(row_ - kFirstPadRow, 1);
    } else if (row_ == kDefaultsRow) {
        waiting_ = Waiting::DefaultsAnswer;
    } else if (row_ == kPresentationRow) {
        changePresentation(1);
    } else if (row_ == kServersRow) {
        opening_ = std::make_unique<ServersScreen>(context_);
    }
    return TickEvents();
}

// The key pressed binds the action unless refused; Escape or a pad's back button cancels.
void OptionsScreen::awaitKey(const Devices& devices) {
    if (backPressed(devices)) {
        waiting_ = Waiting::Nothing;
        notice_.clear();
        return;
    }
    const auto pressed = std::find_if(devices.pressed.begin() + 1, devices.pressed.end(), [](int n) { return n > 0; });
    if (pressed == devices.pressed.end()) {
        return;
    }
    const int code = static_cast<int>(pressed - devices.pressed.begin());
    KeyBindings keys = context_.settings.keys;
    std::vector<int>& actionKeys = (blueColumn_ ? keys.blue : keys.red)[row_];
    notice_ = addOrRemoveKey(&actionKeys, code);
    if (notice_.empty()) {
        notice_ = keyRefusal(keys, blueColumn_, row_, code);
    }
    if (!notice_.empty()) {
        return;
    }
    waiting_ = Waiting::Nothing;
    save([&keys](Settings* settings) { settings->keys = keys; });
}

// A key the action has goes, unless it is its last; another joins them, up to kKeysPerAction.
std::string OptionsScreen::addOrRemoveKey(std::vector<int>* actionKeys, int code) const {
    const std::string action = std::string(blueColumn_ ? "blue " : "red ") + sideActionName(row_);
    const auto had = std::find(actionKeys->begin(), actionKeys->end(), code);
    if (had != actionKeys->end()) {
        if (actionKeys->size() == 1) {
            return action + " keeps at least one key: add another before taking " + keyLabel(code) + " away";
        }
        actionKeys->erase(had);
        return "";
    }
    if (actionKeys->size() >= static_cast<size_t>(kKeysPerAction)) {
        return action + " has " + std::to_string(kKeysPerAction) + " keys: press one of them to take it away";
    }
    actionKeys->push_back(code);
    return "";
}

// The button pressed binds the action unless refused; only Escape cancels, as every button can be bound.
void OptionsScreen::awaitButton(const Devices& devices) {
    if (devices.pressed[kQuitKey]) {
        waiting_ = Waiting::Nothing;
        notice_.clear();
        return;
    }
    const auto pressed = std::find(devices.buttonPressed.begin(), devices.buttonPressed.end(), true);
    if (pressed == devices.buttonPressed.end()) {
        return;
    }
    const int button = static_cast<int>(pressed - devices.buttonPressed.begin());
    const int index = row_ - kFirstButtonRow;
    notice_ = buttonRefusal(context_.settings.keys, index, button);
    if (!notice_.empty()) {
        return;
    }
    KeyBindings keys = context_.settings.keys;
    keys.buttons[index] = button;
    waiting_ = Waiting::Nothing;
    save([&keys](Settings* settings) { settings->keys = keys; });
}

void OptionsScreen::answerDefaults(const Devices& devices) {
    if (backPressed(devices)) {
        waiting_ = Waiting::Nothing;
    } else if (choosePressed(devices)) {
        waiting_ = Waiting::Nothing;
        restoreDefaults();
    }
}

// The window changes at once; where the display cannot, the cursor stays on the size in effect.
void OptionsScreen::chooseWindow(int choice) {
    const bool fullscreen = choice == fullScreenChoice();
    const double scale = fullscreen ? context_.settings.scale : choice + 1.0;
    std::string note;
    if (!context_.setWindow(scale, fullscreen, &note)) {
        notice_ = note.empty() ? "The display cannot show that; the window stays as it was" : note;
        windowChoice_ = windowChoiceOf(context_.settings, fullScreenChoice());
        return;
    }
    windowChoice_ = choice;
    save([scale, fullscreen](Settings* settings) {
        settings->scale = scale;
        settings->fullscreen = fullscreen;
    });
}

TickEvents OptionsScreen::switchSound() {
    const bool sound = !context_.settings.sound;
    notice_.clear();
    save([sound](Settings* settings) { settings->sound = sound; });
    return sound ? sample() : TickEvents();
}

TickEvents OptionsScreen::changeVolume(int step) {
    const int volume = steppedVolume(context_.settings.volume, step);
    if (volume == context_.settings.volume) {
        return TickEvents();
    }
    notice_.clear();
    save([volume](Settings* settings) { settings->volume = volume; });
    return sample();
}

int presentationChoiceOf(const Settings& settings) {
    return settings.classic ? kClassicChoice : settings.instantReplays ? 0 : 1;
}

// The next choice either way, round the three; classic keeps whether today's would replay goals.
void OptionsScreen::changePresentation(int step) {
    notice_.clear();
    const int choice = (presentationChoiceOf(context_.settings) + step + kPresentationChoiceCount) %
                       kPresentationChoiceCount;
    save([choice](Settings* settings) {
        settings->classic = choice == kClassicChoice;
        if (choice != kClassicChoice) {
            settings->instantReplays = choice == 0;
        }
    });
}

void OptionsScreen::restoreDefaults() {
    const Settings defaults;
    const Settings& now = context_.settings;
    std::string note;
    const bool sameWindow = now.scale == defaults.scale && now.fullscreen == defaults.fullscreen;
    const bool window = sameWindow || context_.setWindow(defaults.scale, defaults.fullscreen, &note);
    save([&defaults, window](Settings* settings) {
        settings->keys = defaults.keys;
        settings->sound = defaults.sound;
        settings->volume = defaults.volume;
        settings->deadZone = defaults.deadZone;
        settings->classic = defaults.classic;
        settings->instantReplays = defaults.instantReplays;
        settings->matchTicks = defaults.matchTicks;
        settings->difficulty = defaults.difficulty;
        settings->redTeam = defaults.redTeam;
        settings->blueTeam = defaults.blueTeam;
        if (window) {
            settings->scale = defaults.scale;
            settings->fullscreen = defaults.fullscreen;
        }
    });
    if (!window) {
        const std::string stays = note.empty() ? "the window stays as it was" : note;
        notice_ = notice_.empty() ? stays : stays + "; " + notice_;
    }
    windowChoice_ = windowChoiceOf(context_.settings, fullScreenChoice());
}

void OptionsScreen::save(const std::function<void(Settings*)>& change) {
    change(&context_.settings);
    std::string error;
    if (!changeSettingsFile(settingsPath(), change, &error)) {
        notice_ = "Not saved (" + error + "): in effect until the game ends";
    }
}
