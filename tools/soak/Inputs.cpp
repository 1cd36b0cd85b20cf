// Inputs: held keys flip at random, the menu is walked towards a chosen item, and the mouse clicks anywhere.
#include "Inputs.h"

#include <allegro.h>

#include <climits>
#include <initializer_list>

#include "camera/Camera.h"
#include "input/Joystick.h"
#include "match/Game.h"

// Chances per tick, as one in n.
static constexpr std::uint64_t kArrowFlip = 8;
static constexpr std::uint64_t kActionFlip = 12;
static constexpr std::uint64_t kSwitchFlip = 40;
static constexpr std::uint64_t kEnterFlipInPlay = 50;
static constexpr std::uint64_t kEscapeInPlay = 40000;
static constexpr std::uint64_t kEscapeInMenu = 60;
static constexpr std::uint64_t kEscapeOnResult = 40;
static constexpr std::uint64_t kOtherKeyFlip = 3;
static constexpr std::uint64_t kWrongWayInMenu = 10;
static constexpr std::uint64_t kBothArrowsInMenu = 20;
static constexpr std::uint64_t kArrowHeldOn = 3;
static constexpr std::uint64_t kEnterOnGoal = 3;
static constexpr std::uint64_t kOtherButtonFlip = 400;
static constexpr std::uint64_t kClickStart = 1200;
static constexpr std::uint64_t kClickStartOutsidePlay = 20;
static constexpr int kLongestClick = 30;

// Where a click lands: mostly in the window, else near it, else anywhere at all.
static constexpr std::uint64_t kClickPlaces = 10;
static constexpr std::uint64_t kClicksInWindow = 6;
static constexpr std::uint64_t kClicksNearWindow = 3;
static constexpr int kNearReach = 2000;
static constexpr int kAllButtons = 7;

static constexpr int kGameButtons = 3;

// Keys the match reads during play, with how often each flips.
struct PlayKey {
    int code;
    std::uint64_t flip;
};

static constexpr PlayKey kPlayKeys[] = {
    {KEY_UP, kArrowFlip},          {KEY_DOWN, kArrowFlip},      {KEY_LEFT, kArrowFlip},
    {KEY_RIGHT, kArrowFlip},       {KEY_LCONTROL, kActionFlip}, {KEY_RCONTROL, kActionFlip},
    {KEY_Z, kActionFlip},          {KEY_ALT, kActionFlip},      {KEY_ALTGR, kActionFlip},
    {KEY_X, kActionFlip},          {KEY_TAB, kSwitchFlip},      {KEY_C, kSwitchFlip},
    {KEY_ENTER, kEnterFlipInPlay}};

long long InputCounts::total() const {
    return gameKeys + otherKeys + joystickDirections + joystickButtons + clicksInWindow + clicksNearWindow +
           clicksFarAway;
}

InputFuzzer::InputFuzzer(std::uint64_t seed) : random(seed) {}

void InputFuzzer::hold(int code, bool held, long long* count) {
    if (held && !key[code]) {
        *count += 1;
    }
    key[code] = held ? 1 : 0;
}

void InputFuzzer::flip(int code, std::uint64_t oneIn, long long* count) {
    if (random.oneIn(oneIn)) {
        hold(code, !key[code], count);
    }
}

static bool isMenuKey(int code) {
    return code == KEY_ESC || code == KEY_ENTER || code == KEY_UP || code == KEY_DOWN;
}

// One key the game never reads, or one of the play keys, flips; Escape, Enter and the menu
// arrows are left to the state's own rules.
void InputFuzzer::otherKey() {
    if (!random.oneIn(kOtherKeyFlip)) {
        return;
    }
    const int code = static_cast<int>(random.between(1, KEY_MAX - 1));
    if (!isMenuKey(code)) {
        hold(code, !key[code], &tally.otherKeys);
    }
}

// Arrows are pressed and let go again, as the highlight moves once per press; on the goal Enter.
void InputFuzzer::menuKeys(int state, int goal) {
    hold(KEY_ENTER, false, &tally.gameKeys);
    hold(KEY_ESC, random.oneIn(kEscapeInMenu), &tally.gameKeys);
    if ((key[KEY_UP] || key[KEY_DOWN]) && !random.oneIn(kArrowHeldOn)) {
        hold(KEY_UP, false, &tally.gameKeys);
        hold(KEY_DOWN, false, &tally.gameKeys);
        return;
    }
    if (state == goal) {
        hold(KEY_ENTER, random.oneIn(kEnterOnGoal), &tally.gameKeys);
        return;
    }
    bool up = state > goal;
    if (random.oneIn(kWrongWayInMenu)) {
        up = !up;
    }
    const bool both = random.oneIn(kBothArrowsInMenu);
    hold(KEY_UP, up || both, &tally.gameKeys);
    hold(KEY_DOWN, !up || both, &tally.gameKeys);
}

void InputFuzzer::playKeys() {
    for (const PlayKey& playKey : kPlayKeys) {
        flip(playKey.code, playKey.flip, &tally.gameKeys);
    }
    hold(KEY_ESC, random.oneIn(kEscapeInPlay), &tally.gameKeys);
}

static std::uint64_t buttonFlip(int button) {
    if (button == kSwitchButton) {
        return kSwitchFlip;
    }
    return button < kGameButtons ? kActionFlip : kOtherButtonFlip;
}

// The pad's stick and buttons change during play only; the menu and result screens ignore them.
void InputFuzzer::joystick() {
    for (bool PadState::*const direction : {&PadState::up, &PadState::down, &PadState::left, &PadState::right}) {
        if (random.oneIn(kArrowFlip)) {
            tally.joystickDirections += pad.*direction ? 0 : 1;
            pad.*direction = !(pad.*direction);
        }
    }
    for (int b = 0; b < kJoystickButtons; ++b) {
        if (random.oneIn(buttonFlip(b))) {
            tally.joystickButtons += pad.buttons[b] ? 0 : 1;
            pad.buttons[b] = !pad.buttons[b];
        }
    }
}

void InputFuzzer::startClick() {
    const std::uint64_t place = random.below(kClickPlaces);
    if (place < kClicksInWindow) {
        mouse_x = static_cast<int>(random.between(0, kFrameWidth - 1));
        mouse_y = static_cast<int>(random.between(0, kFrameHeight - 1));
        tally.clicksInWindow += 1;
    } else if (place < kClicksInWindow + kClicksNearWindow) {
        mouse_x = static_cast<int>(random.between(-kNearReach, kFrameWidth + kNearReach));
        mouse_y = static_cast<int>(random.between(-kNearReach, kFrameHeight + kNearReach));
        tally.clicksNearWindow += 1;
    } else {
        mouse_x = static_cast<int>(random.between(INT_MIN, INT_MAX));
        mouse_y = static_cast<int>(random.between(INT_MIN, INT_MAX));
        tally.clicksFarAway += 1;
    }
    mouse_b = static_cast<int>(random.between(1, kAllButtons));
    clickTicksLeft = static_cast<int>(random.between(1, kLongestClick));
}

// A click holds its buttons for a few ticks, at one place; between clicks no button is held.
void InputFuzzer::mouse(bool inPlay) {
    if (clickTicksLeft > 0) {
        clickTicksLeft -= 1;
        return;
    }
    mouse_b = 0;
    if (random.oneIn(inPlay ? kClickStart : kClickStartOutsidePlay)) {
        startClick();
    }
}

void InputFuzzer::drive(const Game& game, int goal, bool leave) {
    const bool inPlay = game.screen == Screen::Playing;
    otherKey();
    if (inPlay) {
        playKeys();
    } else if (game.screen == Screen::RedWins || game.screen == Screen::BlueWins) {
        hold(KEY_ESC, random.oneIn(kEscapeOnResult), &tally.gameKeys);
    } else {
        menuKeys(game.menuCursor, goal);
    }
    if (leave) {
        hold(KEY_ESC, true, &tally.gameKeys);
    }
    if (inPlay) {
        joystick();
    }
    mouse(inPlay);
}
