// Inputs: random keys, a pad and the mouse for every tick, from the soak's own generator.
#ifndef KICKABOUT_SOAK_INPUTS_H
#define KICKABOUT_SOAK_INPUTS_H

#include <cstdint>

#include "Generator.h"
#include "input/Devices.h"
#include "match/Game.h"

// Presses made so far, by kind; a press is an input going from released to held.
struct InputCounts {
    long long gameKeys = 0;            // keys the game reads
    long long otherKeys = 0;           // every other key
    long long joystickDirections = 0;
    long long joystickButtons = 0;
    long long clicksInWindow = 0;
    long long clicksNearWindow = 0;    // outside the window, within a few window sizes of it
    long long clicksFarAway = 0;       // anywhere an int reaches, negative too

    long long total() const;
};

// A pad with nothing held, playing blue.
inline PadState bluePad() {
    PadState pad;
    pad.side = PadSide::Blue;
    return pad;
}

class InputFuzzer {
public:
    explicit InputFuzzer(std::uint64_t seed);

    // Sets this tick's keys, joystick and mouse for `game` as it stands. In the menu it heads for
    // item `goal` and chooses it; `leave` holds Escape whatever the state.
    void drive(const Game& game, int goal, bool leave);
    const InputCounts& counts() const { return tally; }
    // The pad the soak holds, playing blue.
    const PadState& heldPad() const { return pad; }

private:
    void hold(int code, bool held, long long* count);
    void flip(int code, std::uint64_t oneIn, long long* count);
    void menuKeys(int state, int goal);
    void playKeys();
    void otherKey();
    void joystick();
    void mouse(bool inPlay);
    void startClick();

    Generator random;
    InputCounts tally;
    int clickTicksLeft = 0;
    PadState pad = bluePad();
};

#endif
