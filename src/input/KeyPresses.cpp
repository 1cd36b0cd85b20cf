// KeyPresses: a counter and a down flag per key, written by the keyboard's handler and drained once a tick.
#include "input/KeyPresses.h"

#include <atomic>
#include <limits>

static constexpr int kReleaseBit = 0x80;
static constexpr int kCodeBits = 0x7F;

static std::array<std::atomic<bool>, KEY_MAX> keyDown{};
static std::array<std::atomic<std::uint8_t>, KEY_MAX> pressesSinceTaken{};
static std::atomic<bool> counting{false};

void startCountingKeyPresses() {
    for (std::atomic<bool>& down : keyDown) {
        down = false;
    }
    takeKeyPresses();
    counting = true;
    keyboard_lowlevel_callback = noteKeyEvent;
}

void stopCountingKeyPresses() {
    keyboard_lowlevel_callback = nullptr;
    counting = false;
}

bool countingKeyPresses() {
    return counting;
}

void noteKeyEvent(int scancode) {
    const int code = scancode & kCodeBits;
    if (code <= 0 || code >= KEY_MAX) {
        return;
    }
    if ((scancode & kReleaseBit) != 0) {
        keyDown[code] = false;
        return;
    }
    if (keyDown[code].exchange(true)) {
        return;  // the keyboard repeating a held key
    }
    // A tick reads well before 255 presses of one key come; should it not, the count stays at its most.
    std::uint8_t count = pressesSinceTaken[code];
    while (count < std::numeric_limits<std::uint8_t>::max() &&
           !pressesSinceTaken[code].compare_exchange_weak(count, static_cast<std::uint8_t>(count + 1))) {
    }
}

KeyPressCounts takeKeyPresses() {
    KeyPressCounts taken{};
    for (int code = 0; code < KEY_MAX; ++code) {
        taken[code] = pressesSinceTaken[code].exchange(0);
    }
    return taken;
}
