// App: the timer's tick count, the wait between ticks, and the loop's turns: the due ticks run, the frame shown.
#include "app/App.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/EventLog.h"
#include "camera/Camera.h"
#include "input/ReadInput.h"
#include "modes/ScreenLook.h"

// What the library's timer and close-button callbacks, which run on threads of their own, tell the loop.
static std::atomic<unsigned> ticksCounted{0};
static std::atomic<bool> closeRequested{false};
// Whether the game's window has the focus: pads count only then, since SDL, with no window of its own,
// delivers their events whatever the focus.
static std::atomic<bool> windowFocused{true};
static std::atomic<std::chrono::steady_clock::rep> lastTickAt{0};
static std::mutex tickMutex;
static std::condition_variable tickCame;

static void onTimerTick() {
    {
        const std::lock_guard<std::mutex> lock(tickMutex);
        lastTickAt = std::chrono::steady_clock::now().time_since_epoch().count();
        ++ticksCounted;
    }
    tickCame.notify_one();
}

// The window's close button ends the game as the menu's Quit does.
static void onCloseButton() {
    {
        const std::lock_guard<std::mutex> lock(tickMutex);
        closeRequested = true;
    }
    tickCame.notify_one();
}

static void onSwitchIn() {
    windowFocused = true;
}

static void onSwitchOut() {
    windowFocused = false;
}

void App::watchFocus() {
    remove_display_switch_callback(onSwitchIn);
    remove_display_switch_callback(onSwitchOut);
    set_display_switch_callback(SWITCH_IN, onSwitchIn);
    set_display_switch_callback(SWITCH_OUT, onSwitchOut);
}

void App::followModeSet() {
    watchFocus();
    pointerShown_.reset();
}

// Without the system's pointer the library reads the mouse as movements from where it put the pointer
// itself, which on a busy machine is not yet done when the window first shows: the first movement was
// then lost, and the pointer read far from where it is. With it shown, the position is the pointer's own.
void App::showPointer() {
    const bool shown = !settings_.classic;
    if (pointerShown_ != shown) {
        show_os_cursor(shown ? MOUSE_CURSOR_ARROW : MOUSE_CURSOR_NONE);
        pointerShown_ = shown;
    }
}

// The time until the timer's next tick, as far as the last one tells.
static int millisecondsToNextTick() {
    const auto sinceLast = std::chrono::steady_clock::now() -
                           std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastTickAt));
    const auto left = std::chrono::milliseconds(kTickMilliseconds) -
                      std::chrono::duration_cast<std::chrono::milliseconds>(sinceLast);
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, kTickMilliseconds));
}

// Sleeps until the timer counts past `done` or the window is closed; at most two ticks, should the timer stall.
static void waitForTick(unsigned done) {
    std::unique_lock<std::mutex> lock(tickMutex);
    tickCame.wait_for(lock, std::chrono::milliseconds(2 * kTickMilliseconds),
                      [done] { return ticksCounted != done || closeRequested; });
}

bool App::openWindow(std::string* note) {
    if (!display_.open(settings_.scale, settings_.fullscreen, note)) {
        return false;
    }
    settings_.scale = display_.scale();
    set_close_button_callback(onCloseButton);
    followModeSet();
    view_ = std::make_unique<View>();
    context_ = std::make_unique<AppContext>(AppContext{
        settings_, *view_,
        [this](double scale, bool fullscreen, std::string* why) {
            const bool changed = display_.change(scale, fullscreen, why);
            followModeSet();
            return changed;
        },
        &pads_});
    context_->windowScales = display_.largestScale();
    return true;
}

void App::startPads() {
    std::string note;
    pads_.start(settings_.padMappings, &note);
    if (!note.empty()) {
        std::fprintf(stderr, "kickabout: %s\n", note.c_str());
    }
}

// The pads as this tick finds them; what came and went becomes the word over the frame.
std::vector<PadState> App::readPads() {
    const bool focused = windowFocused;
    if (focused != pads_.focused()) {
        logEvent(focused ? "focus in" : "focus out");
    }
    pads_.setFocus(focused);
    pads_.setDeadZone(settings_.deadZone);
    std::vector<PadState> states = pads_.read();
    padWord_.tick();
    const std::vector<std::string> words = pads_.takeNotices();
    for (const std::string& word : words) {
        logEvent(word);
    }
    padWord_.say(words);
    return states;
}

bool App::startTimer() {
    ticksDone_ = ticksCounted;
    return install_int(onTimerTick, kTickMilliseconds) == 0;
}

bool App::run(std::vector<std::unique_ptr<Mode>> modes) {
    Loop loop(*this, sounds_, settings_, context_->soundDevice);
    for (std::unique_ptr<Mode>& mode : modes) {
        loop.open(std::move(mode));
    }
    Devices devices;
    while (loop.running()) {
        if (closeRequested) {
            loop.end();
        } else if (ticksCounted != ticksDone_) {
            turn(loop, &devices);
        } else if (!loop.top().idle(millisecondsToNextTick())) {
            waitForTick(ticksDone_);
        }
    }
    return !loop.displayLost();
}

// One turn of the loop: the ticks due, as many as the mode on show may catch up, then its frame shown.
//
// A turn that ends late lets go of the ticks the timer counted meanwhile beyond what the mode may
// still catch up. With a limit of 1, as offline, a frame that runs late is followed by the next tick
// of the timer and never by a burst: play slows down for that moment and stays smooth, exactly as it
// always has, and nothing of the match depends on it, since the rules count ticks, not time. A mode
// that must keep another side's pace (an online match) says how many due ticks it may run at once.
void App::turn(Loop& loop, Devices* devices) {
    const unsigned limit = static_cast<unsigned>(std::max(1, loop.top().catchUpLimit()));
    const unsigned steps = std::min(ticksCounted - ticksDone_, limit);
    for (unsigned n = 0; n < steps && loop.running(); ++n) {
        *devices = readDevices(display_.view(), *devices, readPads());
        logKeysGoingDown(*devices);
        loop.tick(*devices);
    }
    show(loop);
    ticksDone_ += steps;
    const unsigned counted = ticksCounted;
    if (counted - ticksDone_ > limit - 1) {
        ticksDone_ = counted - (limit - 1);
    }
}

void App::show(const Loop& loop) {
    if (loop.running()) {
        showPointer();
        loop.top().draw(view_->backBuffer);
        padWord_.draw(view_->backBuffer);
        const std::string notice = loop.notice();
        if (!notice.empty()) {
            drawNoticeBox(view_->backBuffer, {notice});
        }
        display_.show(view_->backBuffer);
    }
}
