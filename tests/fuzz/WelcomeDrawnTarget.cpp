// Fuzz target welcome_drawn: a host's welcome that reads is played from and drawn, as a guest would.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "net/Protocol.h"
#include "net/Session.h"

// Ticks played from the welcome's state, and how often they are drawn.
static constexpr int kPlayedTicks = 240;
static constexpr int kDrawnEvery = 4;

// Both sides running, passing, shooting and switching in turn.
static SideInput busySide(int tick, int phase) {
    SideInput side;
    const int step = (tick / 20 + phase) % 8;
    side.up = step == 1 || step == 2;
    side.down = step == 5 || step == 6;
    side.left = step < 4;
    side.right = step >= 4;
    side.pass = tick % 37 == phase;
    side.shoot = tick % 53 == phase;
    side.switchPlayer = tick % 71 == phase;
    return side;
}

KICKABOUT_FUZZ_TARGET(welcome_drawn) {
    Message message;
    std::string problem;
    if (!decodeMessage(data, size, &message, &problem) || message.type != MessageType::Welcome) {
        return;
    }
    Game game;
    game = message.start;
    drawChecked(game);
    for (int tick = 1; tick <= kPlayedTicks; ++tick) {
        game.update(matchInput(busySide(tick, 0), busySide(tick, 3)));
        if (tick % kDrawnEvery == 0) {
            drawChecked(game);
        }
    }
}
