// InputSource: the key sets and the pads turned into a side's wishes.
#include "input/InputSource.h"

// Turns held keys and pad states into the wishes of one side. A key set and a side's pads each
// fill a SideInput through kSideInputFields, an array of member pointers whose order has to match
// the action indices. SideSources then folds its sources together with eitherOf. That merge is a
// plain OR per field, so the order in which sources are added does not change the result, and a
// side with no sources asks for whatever a default SideInput holds.
SideInput KeySetSource::read(const Devices& devices) const {
    SideInput side;
    for (int action = 0; action < kSideActionCount; ++action) {
        for (const int code : keys_[action]) {
            side.*kSideInputFields[action] = side.*kSideInputFields[action] || devices.held[code];
        }
    }
    return side;
}

static bool playsFor(const PadState& pad, PadSide side) {
    return side == PadSide::None ? pad.side != PadSide::None : pad.side == side;
}

SideInput PadSource::read(const Devices& devices) const {
    SideInput side;
    for (const PadState& pad : devices.pads) {
        if (!playsFor(pad, side_)) {
            continue;
        }
        SideInput one;
        one.up = pad.up;
        one.down = pad.down;
        one.left = pad.left;
        one.right = pad.right;
        for (int index = 0; index < kButtonActionCount; ++index) {
            // Button action i lands on field kFirstButtonAction + i: index 1 fills field 4 + 1 =
            // 5, shoot.
            one.*kSideInputFields[kFirstButtonAction + index] = pad.buttons[buttons_[index]];
        }
        side = eitherOf(side, one);
    }
    return side;
}

SideInput SideSources::read(const Devices& devices) const {
    SideInput side;
    for (const std::unique_ptr<InputSource>& source : sources_) {
        side = eitherOf(side, source->read(devices));
    }
    return side;
}

Steering steeringFrom(const KeyBindings& bindings) {
    Steering steering;
    steering.red.add(std::make_unique<KeySetSource>(bindings.red));
    steering.red.add(std::make_unique<PadSource>(PadSide::Red, bindings.buttons));
    steering.blue.add(std::make_unique<PadSource>(PadSide::Blue, bindings.buttons));
    steering.blue.add(std::make_unique<KeySetSource>(bindings.blue));
    return steering;
}

SideInput eitherOf(const SideInput& a, const SideInput& b) {
    SideInput side;
    for (bool SideInput::*const field : kSideInputFields) {
        side.*field = a.*field || b.*field;
    }
    return side;
}
