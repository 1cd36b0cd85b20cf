// ReadInput: the keys, the pads and the mouse turned into a tick's input value.
#include "input/ReadInput.h"

#include <allegro.h>

#include <cstdint>

#include "input/GameKeys.h"
#include "input/InputSource.h"

// Each tick runs in two steps: readDevices samples Allegro's global keyboard, mouse and joystick
// state into one Devices value, then tickInputFrom turns that value into the match's input without
// touching the hardware again. The caller hands the previous reading back in, because what was
// newly pressed is found by comparing the two. The sides' keys come from the bindings, while the
// quit and menu keys are fixed constants.
static constexpr int kLeftButton = 1;
static constexpr int kRightButton = 2;
// The most keys one reading takes from the keyboard buffer; the rest wait for the next tick.
static constexpr int kTypedPerTick = 32;

// A window pixel along one axis to the frame pixel shown there (rounded down, also outside the frame).
static int toFramePixel(int windowPixel, int origin, int shown, int frame) {
    const std::int64_t scaled = (static_cast<std::int64_t>(windowPixel) - origin) * frame;
    // Integer division rounds toward zero, so negatives are rounded down by hand. With origin 10,
    // shown 1280 and frame 640, window pixel 9 gives -640 and so frame pixel -1, where plain
    // division would give 0.
    const std::int64_t pixel = scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown);
    return static_cast<int>(pixel);
}

// What the screens read of the pads: any one of them held, and what went down since `before`.
static void anyPad(Devices* now, const Devices& before) {
    for (const PadState& pad : now->pads) {
        now->stickUp = now->stickUp || pad.up;
        now->stickDown = now->stickDown || pad.down;
        now->stickLeft = now->stickLeft || pad.left;
        now->stickRight = now->stickRight || pad.right;
        for (int b = 0; b < kJoystickButtons; ++b) {
            now->buttonHeld[b] = now->buttonHeld[b] || pad.buttons[b];
        }
    }
    now->stickUpPressed = now->stickUp && !before.stickUp;
    now->stickDownPressed = now->stickDown && !before.stickDown;
    now->stickLeftPressed = now->stickLeft && !before.stickLeft;
    now->stickRightPressed = now->stickRight && !before.stickRight;
    for (int b = 0; b < kJoystickButtons; ++b) {
        now->buttonPressed[b] = now->buttonHeld[b] && !before.buttonHeld[b];
    }
}

Devices readDevices(const FrameView& view, const Devices& before, std::vector<PadState> pads) {
    Devices now;
    for (int code = 0; code < KEY_MAX; ++code) {
        now.held[code] = key[code] != 0;
    }
    // The keyboard's events give every press; without them (no keyboard driver) a press is a key held
    // now and not before.
    if (countingKeyPresses()) {
        now.pressed = takeKeyPresses();
    } else {
        for (int code = 0; code < KEY_MAX; ++code) {
            now.pressed[code] = now.held[code] && !before.held[code] ? 1 : 0;
        }
    }
    // Without a keyboard driver the buffer cannot be read; with one, a tick takes what a person can type.
    for (int n = 0; keyboard_driver != nullptr && n < kTypedPerTick && keypressed(); ++n) {
        now.typed.push_back(readkey());
    }
    const int buttons = mouse_b;
    now.mouseLeft = (buttons & kLeftButton) != 0;
    now.mouseRight = (buttons & kRightButton) != 0;
    now.mouseX = toFramePixel(mouse_x, view.x, view.width, kFrameWidth);
    now.mouseY = toFramePixel(mouse_y, view.y, view.height, kFrameHeight);
    now.mouseLeftPressed = now.mouseLeft && !before.mouseLeft;
    // Where the pointer rests when the window opens is no move.
    now.mouseMoved = before.read && (now.mouseX != before.mouseX || now.mouseY != before.mouseY);
    now.read = true;
    now.pads = std::move(pads);
    anyPad(&now, before);
    return now;
}

TickInput tickInputFrom(const Devices& devices, const Steering& steering, const Camera& camera) {
    TickInput input;
    // Escape leaves however short its press; the rest is read as held at the tick, as the match always read it.
    input.escape = devices.held[kQuitKey] || devices.pressed[kQuitKey] > 0;
    input.menuUp = devices.held[kMenuUpKey];
    input.menuDown = devices.held[kMenuDownKey];
    input.menuEnter = devices.held[kChooseKey];
    input.red = steering.red.read(devices);
    input.blue = steering.blue.read(devices);
    input.mouseLeft = devices.mouseLeft;
    input.mouseRight = devices.mouseRight;
    if (input.mouseLeft || input.mouseRight) {
        Vector pixel;
        pixel.x = devices.mouseX;
        pixel.y = devices.mouseY;
        const Vector point = camera.screenToWorld(pixel);
        input.pointerX = point.x;
        input.pointerY = point.y;
    }
    return input;
}

TickInput tickInputFrom(const Devices& devices, const KeyBindings& keys, const Camera& camera) {
    return tickInputFrom(devices, steeringFrom(keys), camera);
}
