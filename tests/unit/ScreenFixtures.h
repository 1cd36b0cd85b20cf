// Screen fixtures: a mode that only says which one it is, for a screen to open, and a tick with one key pressed.
#ifndef KICKABOUT_TESTS_SCREENFIXTURES_H
#define KICKABOUT_TESTS_SCREENFIXTURES_H

#include <string>
#include <utility>

#include "app/Mode.h"
#include "input/Devices.h"

class NamedMode : public Mode {
public:
    explicit NamedMode(std::string name) : name_(std::move(name)) {}
    TickEvents step(const Devices&) override { return TickEvents(); }
    Next next() override { return Next::stay(); }
    void draw(BITMAP*) const override {}
    std::string screen() const override { return name_; }

private:
    std::string name_;
};

// One tick in which the key went down.
inline Devices pressing(int key) {
    Devices devices;
    devices.held[key] = true;
    devices.pressed[key] = true;
    return devices;
}

#endif
