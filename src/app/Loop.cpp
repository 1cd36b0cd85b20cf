// Loop: the game's own keys answered for every mode, the top mode stepped, and the stack changed as it asks.
#include "app/Loop.h"

#include <algorithm>
#include <cstdio>

#include "app/EventLog.h"
#include "input/GameKeys.h"

// Runs the game tick by tick over a stack of modes, the last one being on show. tick answers M and
// F11, steps the top mode, plays its sounds, logs its screen and then carries out what it asks
// next, which may destroy that mode. An empty stack means the game is over, so running() is tested
// again after each stage that can end it. The window, sounds and settings are held by reference
// and must outlive the loop.
Loop::Loop(LoopWindow& window, const Sounds& sounds, const Settings& settings, bool soundDevice)
    : window_(window), sounds_(sounds), settings_(settings), soundSetting_(settings.sound), soundDevice_(soundDevice) {}

void Loop::open(std::unique_ptr<Mode> mode) {
    stack_.push_back(std::move(mode));
}

void Loop::tick(const Devices& devices) {
    answerGameKeys(devices);
    if (!running()) {
        return;
    }
    Mode& mode = top();
    playTickSounds(sounds_, mode.step(devices), muted() ? 0 : settings_.volume);
    logScreen(mode.screen());
    carryOut(mode.next());
    if (running() && window_.lost()) {
        displayLost_ = true;
        end();
    }
}

void Loop::answerGameKeys(const Devices& devices) {
    // A changed setting drops M's switch, so the new setting counts as it stands.
    if (soundSetting_ != settings_.sound) {
        soundSetting_ = settings_.sound;
        muteToggled_ = false;
    }
    // Counted down before M is read, so a press on this tick starts with the full kNoticeTicks.
    noticeTicksLeft_ = std::max(0, noticeTicksLeft_ - 1);
    if (devices.pressed[kMuteKey] > 0) {
        // Each press switches: an even count in one tick leaves the sound as it was.
        if (devices.pressed[kMuteKey] % 2 != 0) {
            muteToggled_ = !muteToggled_;
        }
        notice_ = !soundDevice_ ? "No sound device" : muted() ? "Sound off" : "Sound on";
        noticeTicksLeft_ = kNoticeTicks;
    }
    for (int n = 0; n < devices.pressed[kFullscreenKey] && !displayLost_; ++n) {
        std::string note;
        window_.toggleFullscreen(&note);
        if (!note.empty()) {
            std::fprintf(stderr, "%s\n", note.c_str());
        }
        if (window_.lost()) {
            displayLost_ = true;
            end();
        }
    }
}

void Loop::carryOut(Next next) {
    switch (next.kind) {
        case Next::Kind::Stay:
            return;
        case Next::Kind::Open:
            stack_.push_back(std::move(next.mode));
            return;
        case Next::Kind::Replace:
            // Destroys the old mode without calling its close(), as Back does too; close() is for
            // end().
            stack_.back() = std::move(next.mode);
            return;
        case Next::Kind::Back:
            stack_.pop_back();
            if (running()) {
                top().resume();
            }
            return;
        case Next::Kind::Quit:
            end();
            return;
    }
}

void Loop::end() {
    while (running()) {
        top().close();
        stack_.pop_back();
    }
}
