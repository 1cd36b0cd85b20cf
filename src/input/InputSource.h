// InputSource: a device that steers a side (a key set, a pad), and the devices that steer each side.
#ifndef KICKABOUT_INPUT_INPUTSOURCE_H
#define KICKABOUT_INPUT_INPUTSOURCE_H

#include <memory>
#include <vector>

#include "input/Devices.h"
#include "input/KeyBindings.h"
#include "match/TickInput.h"

// Turns the tick's reading of the devices into what its side's human asks.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual SideInput read(const Devices& devices) const = 0;
};

// A set of keys on the keyboard: an action is asked while any of its keys is held.
class KeySetSource final : public InputSource {
public:
    explicit KeySetSource(SideKeys keys) : keys_(std::move(keys)) {}
    SideInput read(const Devices& devices) const override;

private:
    SideKeys keys_;
};

// The pads that play one side (or, with PadSide::None, any pad that plays a side), with the buttons
// that pass, shoot and switch.
class PadSource final : public InputSource {
public:
    PadSource(PadSide side, const JoystickButtons& buttons) : side_(side), buttons_(buttons) {}
    SideInput read(const Devices& devices) const override;

private:
    PadSide side_;
    JoystickButtons buttons_;
};

// Several devices on one side: any one of them asking is asking.
class SideSources {
public:
    void add(std::unique_ptr<InputSource> source) { sources_.push_back(std::move(source)); }
    SideInput read(const Devices& devices) const;

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
};

// What steers each side's human player.
struct Steering {
    SideSources red;
    SideSources blue;
};

// Red: its keys and the pad that plays red; blue: the pad that plays blue and its keys.
Steering steeringFrom(const KeyBindings& bindings);

// Either device asking is asking.
SideInput eitherOf(const SideInput& a, const SideInput& b);

#endif
