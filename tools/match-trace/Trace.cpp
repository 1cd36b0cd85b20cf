// Trace: the input value of a script's held names, and one line of state per tick.
#include "Trace.h"

#include <cstdio>

// Maps named inputs to the two sides' tick input and back, and flattens a game into one line of
// numbers. tickInputOf puts the keyboard names on red and the joystick names on blue, and
// inputSetOf reads the same fields, so a set survives the round trip. traceLine builds its text
// through the append helpers, which put a space before each value, so the order of its calls is
// the line's format.
static bool held(const InputSet& inputs, TraceInput input) {
    return inputs.test(input);
}

TickInput tickInputOf(const InputSet& inputs) {
    TickInput input;
    input.red.up = held(inputs, InputUp);
    input.red.down = held(inputs, InputDown);
    input.red.left = held(inputs, InputLeft);
    input.red.right = held(inputs, InputRight);
    input.red.pass = held(inputs, InputPass);
    input.red.shoot = held(inputs, InputShoot);
    input.red.switchPlayer = held(inputs, InputSwitch);
    input.blue.up = held(inputs, InputJoyUp);
    input.blue.down = held(inputs, InputJoyDown);
    input.blue.left = held(inputs, InputJoyLeft);
    input.blue.right = held(inputs, InputJoyRight);
    input.blue.pass = held(inputs, InputJoyPass);
    input.blue.shoot = held(inputs, InputJoyShoot);
    input.blue.switchPlayer = held(inputs, InputJoySwitch);
    // The menu reads the arrows too.
    input.menuUp = input.red.up;
    input.menuDown = input.red.down;
    return input;
}

// The other round trip can lose something: an input whose menuUp differs from red.up comes back
// from tickInputOf with the two equal.
InputSet inputSetOf(const TickInput& input) {
    InputSet inputs;
    inputs.set(InputUp, input.red.up);
    inputs.set(InputDown, input.red.down);
    inputs.set(InputLeft, input.red.left);
    inputs.set(InputRight, input.red.right);
    inputs.set(InputPass, input.red.pass);
    inputs.set(InputShoot, input.red.shoot);
    inputs.set(InputSwitch, input.red.switchPlayer);
    inputs.set(InputJoyUp, input.blue.up);
    inputs.set(InputJoyDown, input.blue.down);
    inputs.set(InputJoyLeft, input.blue.left);
    inputs.set(InputJoyRight, input.blue.right);
    inputs.set(InputJoyPass, input.blue.pass);
    inputs.set(InputJoyShoot, input.blue.shoot);
    inputs.set(InputJoySwitch, input.blue.switchPlayer);
    return inputs;
}

static void appendInt(std::string* line, int value) {
    // A 32-bit int needs 13 bytes at most: space, sign, ten digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, " %d", value);
    line->append(text);
}

static void appendReal(std::string* line, double value) {
    // The largest double has 309 digits before the point; with space, sign, point, decimals and
    // terminator that makes 316 bytes.
    char text[400];
    std::snprintf(text, sizeof text, " %.3f", value);
    line->append(text);
}

static void appendPoint(std::string* line, const Vector& point) {
    appendReal(line, point.x);
    appendReal(line, point.y);
}

static void appendPlayer(std::string* line, const Player* player) {
    appendPoint(line, player->pos);
    appendReal(line, player->heading);
    appendInt(line, player->action);
    appendInt(line, player->actionTicks);
}

std::string traceLine(const Game& game, int tick) {
    const World* const world = &game.world;
    // The tick opens the line without a space. Eighteen fields come before the players and each
    // player adds five, so the 118 of kTraceFields stands for twenty players.
    std::string line = std::to_string(tick);
    appendInt(&line, screenNumber(game));
    appendInt(&line, world->matchClock);
    appendInt(&line, world->kickoffCountdown);
    appendPoint(&line, world->ballPos);
    appendReal(&line, world->ballVelX);
    appendReal(&line, world->ballVelY);
    appendInt(&line, world->ballOwner);
    appendInt(&line, world->passTarget);
    appendInt(&line, world->redScore);
    appendInt(&line, world->blueScore);
    appendInt(&line, shownKeyboardPlayer(game));
    appendInt(&line, game.joystickPlayer);
    appendPoint(&line, game.redKeeper.pos);
    appendPoint(&line, game.blueKeeper.pos);
    for (const Player& player : game.players) {
        appendPlayer(&line, &player);
    }
    return line;
}
