// AppContext: what a mode may use of the running game besides its own state.
#ifndef KICKABOUT_APP_APPCONTEXT_H
#define KICKABOUT_APP_APPCONTEXT_H

#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "pads/Pads.h"
#include "render/View.h"

struct AppContext {
    // The settings in effect; a screen that changes one writes them to the settings file at once.
    Settings& settings;
    // The pictures the frame is drawn with.
    const View& view;
    // Shows the frame `scale` times its size in a window, or in full screen; false, with a note
    // saying why, when the display cannot (it then stays as it was).
    std::function<bool(double scale, bool fullscreen, std::string* note)> setWindow;
    // The pads plugged in, and which side each plays; null where the game reads none.
    Pads* pads = nullptr;
    // The largest whole scale of a window that fits the screen: the window sizes Options offers.
    int windowScales = static_cast<int>(kHighestScale);
    // The sound plays on a device; false when the machine has none and nothing is heard.
    bool soundDevice = true;
};

#endif
