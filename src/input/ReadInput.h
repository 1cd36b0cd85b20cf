// ReadInput: the one place that reads the keyboard, joystick 0 and the mouse, once a tick.
#ifndef KICKABOUT_INPUT_READINPUT_H
#define KICKABOUT_INPUT_READINPUT_H

#include "input/KeyBindings.h"
#include "match/TickInput.h"
#include "camera/Camera.h"

// Where the frame is shown in the window: its top-left window pixel and its size there.
struct FrameView {
    int x = 0;
    int y = 0;
    int width = kFrameWidth;
    int height = kFrameHeight;
};

// The keys the game answers itself, outside the match: held or not this tick.
struct AppKeys {
    bool pause = false;       // P
    bool mute = false;        // M
    bool fullscreen = false;  // F11
};

// The devices' state now, as the match reads it: the default keys, the frame filling the window,
// the camera on the halfway line.
TickInput readTickInput();
// The same with these keys for the sides (blue's keys add to joystick 0) and the pointer mapped
// from the window back to the frame, and from there through the camera that shows it (the one the
// last tick left) to the pitch.
TickInput readTickInput(const KeyBindings& keys, const FrameView& view, const Camera& camera);

AppKeys readAppKeys();

// Either device asking is asking.
SideInput eitherOf(const SideInput& a, const SideInput& b);

// The keys held now that watch a replay: Space or P, Left, Right, Up, Down, Home, Escape.
struct ReplayKeys {
    bool pause = false;
    bool back = false;
    bool forward = false;
    bool faster = false;
    bool slower = false;
    bool kickoff = false;
    bool clip = false;
    bool quit = false;
};
ReplayKeys readReplayKeys();

// Whether S, which saves the match just played, is held now.
bool saveKeyHeld();

#endif
