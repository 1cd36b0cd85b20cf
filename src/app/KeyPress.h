// KeyPress: turns a key held over several ticks into one press, on the tick it goes down.
#ifndef KICKABOUT_APP_KEYPRESS_H
#define KICKABOUT_APP_KEYPRESS_H

class KeyPress {
public:
    // True on the first tick the key is held, false while it stays held and while it is up.
    bool pressed(bool held) {
        const bool press = held && !wasHeld;
        wasHeld = held;
        return press;
    }

private:
    bool wasHeld = false;
};

#endif
