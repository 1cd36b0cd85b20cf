// ReadInput: the one place that reads the keyboard, the pads and the mouse, once a tick.
#ifndef KICKABOUT_INPUT_READINPUT_H
#define KICKABOUT_INPUT_READINPUT_H

#include "input/Devices.h"
#include "input/InputSource.h"
#include "input/KeyBindings.h"
#include "match/TickInput.h"
#include "camera/Camera.h"

// Where the frame is shown in the window: its top-left window pixel and its size there.
struct FrameView {
    int x = 0;
    int y = 0;
    int width = kFrameWidth;
    int height = kFrameHeight;
};

// The keyboard and the mouse now, with the pads as the tick read them: `before` is the reading of the
// tick before, for what went down since; the pointer is mapped from the window back to frame pixels.
Devices readDevices(const FrameView& view, const Devices& before, std::vector<PadState> pads = {});
// A tick's input from the devices, each side read through what steers it, and the pointer taken through
// the camera that shows it (the one the last tick left) to the pitch.
TickInput tickInputFrom(const Devices& devices, const Steering& steering, const Camera& camera);
// The same with the designed steering and these keys (steeringFrom).
TickInput tickInputFrom(const Devices& devices, const KeyBindings& keys, const Camera& camera);

#endif
