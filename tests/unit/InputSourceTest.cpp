// The devices that steer each side: key sets and pads, each reaching the side it plays and no other.
#include <gtest/gtest.h>

#include "modes/OnlinePlay.h"
#include "input/InputSource.h"
#include "input/ReadInput.h"

namespace {

PadState padOn(PadSide side, int button) {
    PadState pad;
    pad.side = side;
    pad.left = true;
    pad.buttons[button] = true;
    return pad;
}

SideInput leftWith(bool pass, bool shoot) {
    SideInput side;
    side.left = true;
    side.pass = pass;
    side.shoot = shoot;
    return side;
}

}  // namespace

// Button 0 passes and button 1 shoots by default; a pad steers only the side it plays.
TEST(InputSourceTest, EachPadSteersTheSideItPlays) {
    const struct {
        const char* name;
        std::vector<PadState> pads;
        SideInput red, blue;
    } cases[] = {
        {"no pad", {}, SideInput(), SideInput()},
        {"a pad on blue", {padOn(PadSide::Blue, 0)}, SideInput(), leftWith(true, false)},
        {"a pad on red", {padOn(PadSide::Red, 1)}, leftWith(false, true), SideInput()},
        {"a pad given back to the keys", {padOn(PadSide::None, 0)}, SideInput(), SideInput()},
        {"one on each side", {padOn(PadSide::Red, 0), padOn(PadSide::Blue, 1)}, leftWith(true, false),
         leftWith(false, true)},
        {"two on blue", {padOn(PadSide::Blue, 0), padOn(PadSide::Blue, 1)}, SideInput(), leftWith(true, true)},
    };
    const Steering steering = steeringFrom(defaultKeyBindings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Devices devices;
        devices.pads = c.pads;
        EXPECT_EQ(steering.red.read(devices), c.red);
        EXPECT_EQ(steering.blue.read(devices), c.blue);
    }
}

// Keys and a pad on one side together: either asking is asking; the other side's keys stay out.
TEST(InputSourceTest, KeysAndPadsOfASideAddUp) {
    Devices devices;
    devices.pads = {padOn(PadSide::Blue, 1)};
    devices.held[KEY_F] = true;      // blue's pass
    devices.held[KEY_RIGHT] = true;  // red's right
    const TickInput input = tickInputFrom(devices, defaultKeyBindings(), Camera());
    EXPECT_EQ(input.blue, leftWith(true, true));
    SideInput right;
    right.right = true;
    EXPECT_EQ(input.red, right);
}

// Online, this machine's side is read as red: red's keys and a pad that plays either side, but not
// blue's keys (a second person there steers nothing) nor a pad given back to the keys.
TEST(InputSourceTest, OnlineTheLocalSideTakesRedsKeysAndAnyPlayingPad) {
    const Steering online = onlineSteering(defaultKeyBindings());
    for (const PadSide side : {PadSide::Red, PadSide::Blue}) {
        Devices devices;
        devices.pads = {padOn(side, 0)};
        EXPECT_EQ(online.red.read(devices), leftWith(true, false));
        EXPECT_EQ(online.blue.read(devices), SideInput());
    }
    Devices devices;
    devices.pads = {padOn(PadSide::None, 0)};
    devices.held[KEY_W] = true;
    EXPECT_EQ(online.red.read(devices), SideInput());
}

// A new device is one more source on a side.
TEST(InputSourceTest, ANewDeviceIsOneMoreSource) {
    struct AlwaysShoots final : InputSource {
        SideInput read(const Devices&) const override {
            SideInput side;
            side.shoot = true;
            return side;
        }
    };
    Steering steering = steeringFrom(defaultKeyBindings());
    steering.red.add(std::make_unique<AlwaysShoots>());
    Devices devices;
    devices.held[KEY_LEFT] = true;
    EXPECT_EQ(steering.red.read(devices), leftWith(false, true));
}
