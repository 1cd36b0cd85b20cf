// Trace: the inputs of a traced match, its start from the menu, and one line of state per tick.
#include "Trace.h"

#include <cstdio>

#include "input/Joystick.h"

static char held(const InputSet& inputs, TraceInput input) {
    return inputs.test(input) ? 1 : 0;
}

static void holdKeyboard(const InputSet& inputs) {
    key[KEY_UP] = held(inputs, InputUp);
    key[KEY_DOWN] = held(inputs, InputDown);
    key[KEY_LEFT] = held(inputs, InputLeft);
    key[KEY_RIGHT] = held(inputs, InputRight);
    key[KEY_Z] = held(inputs, InputPass);
    key[KEY_X] = held(inputs, InputShoot);
    key[KEY_C] = held(inputs, InputSwitch);
}

static void holdJoystick(const InputSet& inputs) {
    JOYSTICK_INFO& joystick = joy[kJoystick];
    JOYSTICK_STICK_INFO& stick = joystick.stick[kDirectionStick];
    stick.axis[kAlongAxis].d1 = held(inputs, InputJoyUp);
    stick.axis[kAlongAxis].d2 = held(inputs, InputJoyDown);
    stick.axis[kAcrossAxis].d1 = held(inputs, InputJoyLeft);
    stick.axis[kAcrossAxis].d2 = held(inputs, InputJoyRight);
    joystick.button[kPassButton].b = held(inputs, InputJoyPass);
    joystick.button[kShootButton].b = held(inputs, InputJoyShoot);
    joystick.button[kSwitchButton].b = held(inputs, InputJoySwitch);
}

void holdInputs(const InputSet& inputs) {
    holdKeyboard(inputs);
    holdJoystick(inputs);
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
}

void startMatch(Game* game, int item) {
    holdInputs(InputSet());
    game->state = item;
    key[KEY_ENTER] = 1;
    game->update();
    key[KEY_ENTER] = 0;
}

static void appendInt(std::string* line, int value) {
    char text[16];
    std::snprintf(text, sizeof text, " %d", value);
    line->append(text);
}

static void appendReal(std::string* line, double value) {
    char text[400];
    std::snprintf(text, sizeof text, " %.3f", value);
    line->append(text);
}

static void appendPoint(std::string* line, const Vector* point) {
    appendReal(line, point->x);
    appendReal(line, point->y);
}

static void appendPlayer(std::string* line, const Player* player) {
    appendPoint(line, player->pos);
    appendReal(line, player->heading);
    appendInt(line, player->action);
    appendInt(line, player->actionTicks);
}

std::string traceLine(const Game& game, int tick) {
    const World* const world = game.world;
    std::string line = std::to_string(tick);
    appendInt(&line, game.state);
    appendInt(&line, world->matchClock);
    appendInt(&line, world->kickoffCountdown);
    appendPoint(&line, world->ballPos);
    appendReal(&line, world->ballVelX);
    appendReal(&line, world->ballVelY);
    appendInt(&line, world->ballOwner);
    appendInt(&line, world->passTarget);
    appendInt(&line, world->redScore);
    appendInt(&line, world->blueScore);
    appendInt(&line, game.keyboardPlayer);
    appendInt(&line, game.joystickPlayer);
    appendPoint(&line, game.redKeeper->pos);
    appendPoint(&line, game.blueKeeper->pos);
    for (const Player* const player : game.players) {
        appendPlayer(&line, player);
    }
    return line;
}
