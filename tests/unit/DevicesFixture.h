// Devices fixture: a tick's reading of the devices made by hand, with keys pressed or only held.
#ifndef KICKABOUT_TESTS_DEVICESFIXTURE_H
#define KICKABOUT_TESTS_DEVICESFIXTURE_H

#include <initializer_list>

#include "input/Devices.h"

// `pressed` went down this tick; `held` were down already. Nothing else is touched.
inline Devices devicesWith(std::initializer_list<int> pressed, std::initializer_list<int> held = {}) {
    Devices devices;
    for (const int code : pressed) {
        devices.held[code] = true;
        devices.pressed[code] = true;
    }
    for (const int code : held) {
        devices.held[code] = true;
    }
    return devices;
}

// The pointer at frame pixel (x, y), just moved there; `click`: the left button went down there this tick.
inline Devices pointerAt(int x, int y, bool click) {
    Devices devices;
    devices.mouseX = x;
    devices.mouseY = y;
    devices.mouseMoved = true;
    devices.mouseLeft = devices.mouseLeftPressed = click;
    return devices;
}

#endif
