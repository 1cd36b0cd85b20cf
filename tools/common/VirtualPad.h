// VirtualPad: a pad made by SDL's virtual joysticks, plugged in and pulled out by a test or a benchmark, its stick and buttons set by hand.
#ifndef KICKABOUT_TOOLS_VIRTUALPAD_H
#define KICKABOUT_TOOLS_VIRTUALPAD_H

#include <SDL.h>

#include <string>

// The kinds of pad a test plugs in, by the ids their makers give them. The Xbox-style one is a maker's
// pad that SDL has no mapping of its own for (nor one guessed from "Xbox" in its name), so that the
// layer maps it button for button.
struct PadModel {
    const char* name;
    Uint16 vendor;
    Uint16 product;
    bool mapped;  // described as a game controller; else a joystick with no mapping
};
inline constexpr PadModel kXboxPad = {"Test Gamepad", 0x1234, 0x5678, true};
inline constexpr PadModel kPlayStationPad = {"Test DualShock 4", 0x054c, 0x09cc, true};
inline constexpr PadModel kPlainStick = {"Test plain stick", 0x1234, 0x0001, false};

class VirtualPad {
public:
    // Plugs the pad in; SDL's joystick layer must be started (Pads::start does it).
    explicit VirtualPad(const PadModel& model) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = model.mapped ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = model.mapped ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = model.mapped ? SDL_CONTROLLER_BUTTON_MAX : 8;
        desc.vendor_id = model.vendor;
        desc.product_id = model.product;
        desc.name = model.name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { pull(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    int id() const { return SDL_JoystickInstanceID(joystick_); }
    // By the game controller layer's numbers on a mapped pad (SDL_CONTROLLER_BUTTON_A ...), by raw
    // number on one with no mapping.
    void button(int button, bool held) { SDL_JoystickSetVirtualButton(joystick_, button, held ? 1 : 0); }
    void axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value)); }
    void pull() {
        if (joystick_ == nullptr) {
            return;
        }
        const int id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

#endif
