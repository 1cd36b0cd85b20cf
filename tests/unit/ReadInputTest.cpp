// Reading the devices: each key, joystick direction and button lands in its own field of the tick's input.
#include <gtest/gtest.h>

#include "SimHarness.h"
#include "input/ReadInput.h"

namespace {

// Every field of the input that a key or button can set, by name.
struct Field {
    const char* name;
    bool TickInput::*top;
    bool SideInput::*side;
    bool blue;
};

bool read(const TickInput& input, const Field& f) {
    if (f.top != nullptr) {
        return input.*(f.top);
    }
    return (f.blue ? input.blue : input.red).*(f.side);
}

const Field kFields[] = {
    {"escape", &TickInput::escape, nullptr, false},
    {"menuUp", &TickInput::menuUp, nullptr, false},
    {"menuDown", &TickInput::menuDown, nullptr, false},
    {"menuEnter", &TickInput::menuEnter, nullptr, false},
    {"red up", nullptr, &SideInput::up, false},
    {"red down", nullptr, &SideInput::down, false},
    {"red left", nullptr, &SideInput::left, false},
    {"red right", nullptr, &SideInput::right, false},
    {"red pass", nullptr, &SideInput::pass, false},
    {"red shoot", nullptr, &SideInput::shoot, false},
    {"red switch", nullptr, &SideInput::switchPlayer, false},
    {"blue up", nullptr, &SideInput::up, true},
    {"blue down", nullptr, &SideInput::down, true},
    {"blue left", nullptr, &SideInput::left, true},
    {"blue right", nullptr, &SideInput::right, true},
    {"blue pass", nullptr, &SideInput::pass, true},
    {"blue shoot", nullptr, &SideInput::shoot, true},
    {"blue switch", nullptr, &SideInput::switchPlayer, true},
    {"mouse left", &TickInput::mouseLeft, nullptr, false},
    {"mouse right", &TickInput::mouseRight, nullptr, false},
};

void expectOnly(const TickInput& input, std::initializer_list<const char*> names) {
    for (const Field& f : kFields) {
        bool wanted = false;
        for (const char* name : names) {
            wanted = wanted || std::string(name) == f.name;
        }
        EXPECT_EQ(read(input, f), wanted) << f.name;
    }
}

}  // namespace

TEST(ReadInputTest, EachKeySetsItsOwnFields) {
    const struct {
        int keyCode;
        std::initializer_list<const char*> fields;
    } cases[] = {
        {KEY_ESC, {"escape"}},
        {KEY_ENTER, {"menuEnter"}},
        {KEY_UP, {"menuUp", "red up"}},
        {KEY_DOWN, {"menuDown", "red down"}},
        {KEY_LEFT, {"red left"}},
        {KEY_RIGHT, {"red right"}},
        {KEY_LCONTROL, {"red pass"}},
        {KEY_RCONTROL, {"red pass"}},
        {KEY_Z, {"red pass"}},
        {KEY_ALT, {"red shoot"}},
        {KEY_ALTGR, {"red shoot"}},
        {KEY_X, {"red shoot"}},
        {KEY_TAB, {"red switch"}},
        {KEY_C, {"red switch"}},
        {KEY_Q, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        releaseInputs();
        key[c.keyCode] = 1;
        expectOnly(readTickInput(), c.fields);
    }
    releaseInputs();
}

TEST(ReadInputTest, JoystickZeroSteersBlue) {
    JOYSTICK_INFO& joystick = joy[0];
    const struct {
        int* field;
        const char* name;
    } cases[] = {
        {&joystick.stick[0].axis[1].d1, "blue up"},   {&joystick.stick[0].axis[1].d2, "blue down"},
        {&joystick.stick[0].axis[0].d1, "blue left"}, {&joystick.stick[0].axis[0].d2, "blue right"},
        {&joystick.button[0].b, "blue pass"},         {&joystick.button[1].b, "blue shoot"},
        {&joystick.button[2].b, "blue switch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        releaseInputs();
        *c.field = 1;
        expectOnly(readTickInput(), {c.name});
    }
    releaseInputs();
}

// The pointer only counts while a button is held, so that an idle mouse gives equal inputs.
TEST(ReadInputTest, ThePointerIsReadOnlyWhileAButtonIsHeld) {
    const struct {
        int buttons;
        bool left, right;
        int x, y;
    } cases[] = {{0, false, false, 0, 0}, {1, true, false, 310, 420}, {2, false, true, 310, 420}, {3, true, true, 310, 420}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        releaseInputs();
        mouse_x = 310;
        mouse_y = 420;
        mouse_b = c.buttons;
        const TickInput input = readTickInput();
        EXPECT_EQ(input.mouseLeft, c.left);
        EXPECT_EQ(input.mouseRight, c.right);
        EXPECT_EQ(input.mouseX, c.x);
        EXPECT_EQ(input.mouseY, c.y);
    }
    releaseInputs();
}
