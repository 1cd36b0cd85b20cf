// Mode: one screen of the game that the loop runs: the tick's devices in, a step, sounds out, a frame drawn from its state.
#ifndef KICKABOUT_APP_MODE_H
#define KICKABOUT_APP_MODE_H

#include <allegro.h>

#include <memory>
#include <string>

#include "input/Devices.h"
#include "match/TickEvents.h"

class Mode;

// What the loop does once a mode has stepped: stay on it, open another over it (which goes back to
// it), put another in its place, go back to the mode below (none below: the game ends), or end the game.
struct Next {
    enum class Kind { Stay, Open, Replace, Back, Quit };
    Kind kind = Kind::Stay;
    std::unique_ptr<Mode> mode;  // for Open and Replace

    static Next stay() { return Next(); }
    static Next open(std::unique_ptr<Mode> mode) { return Next(Kind::Open, std::move(mode)); }
    static Next replace(std::unique_ptr<Mode> mode) { return Next(Kind::Replace, std::move(mode)); }
    static Next back() { return Next(Kind::Back, nullptr); }
    static Next quit() { return Next(Kind::Quit, nullptr); }

private:
    Next() = default;
    Next(Kind kind, std::unique_ptr<Mode> mode) : kind(kind), mode(std::move(mode)) {}
};

// The loop, once a timer tick is due: `step` the top mode with the devices read once for the tick,
// play the sounds it returns, ask `next`, carry it out, and `draw` the mode then on top into the frame
// it shows. The game's own keys M and F11 are answered by the loop for every mode. Between ticks the
// loop calls `idle` on the top mode. A mode steps without a window: tests feed it Devices they make.
class Mode {
public:
    virtual ~Mode() = default;

    // One tick of this screen; returns the sounds the tick started.
    virtual TickEvents step(const Devices& devices) = 0;
    // Asked once after each step.
    virtual Next next() = 0;
    // Composes the frame from the state alone.
    virtual void draw(BITMAP* frame) const = 0;
    // What the event log calls the screen on show: a change gives a line "screen NAME".
    virtual std::string screen() const = 0;

    // How many due ticks one turn of the loop may step this mode (1: a late tick is dropped).
    virtual int catchUpLimit() const { return 1; }
    // Between ticks: waits at most `milliseconds` for what the mode reads besides the devices (the
    // network), reading it as it arrives; true when it waited. False leaves the waiting to the loop.
    virtual bool idle(int milliseconds) {
        (void)milliseconds;
        return false;
    }
    // On top again: the mode it opened went back.
    virtual void resume() {}
    // The window closes with this mode in the stack: keep what must not be lost (a match being
    // recorded, a clip being written) and tell the other side.
    virtual void close() {}
};

#endif
