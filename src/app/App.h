// App: the running game: its window, sound, settings and pictures, the timer it keeps pace with, and the loop over its modes.
#ifndef KICKABOUT_APP_APP_H
#define KICKABOUT_APP_APP_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/Display.h"
#include "app/Loop.h"
#include "app/Mode.h"
#include "app/PadWord.h"
#include "app/Settings.h"
#include "assets/TickSounds.h"
#include "pads/Pads.h"
#include "render/View.h"

class App : private LoopWindow {
public:
    explicit App(Settings settings) : settings_(std::move(settings)) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window, or the full screen, the settings ask for (a note says when it falls back to
    // the window) with the window's close button answered, and makes the frame's back buffer. False
    // when not even the window opens.
    bool openWindow(std::string* note);
    // Starts the timer that counts the ticks; false when the library cannot.
    bool startTimer();
    // The library's sound has started, on a device or on none.
    void soundStarted(bool device) { context_->soundDevice = device; }
    // Starts reading the pads, with the settings' mappings file; what went wrong goes to standard
    // error, and the game plays on without them.
    void startPads();

    // Only once the window is open.
    View& view() { return *view_; }
    AppContext& context() { return *context_; }
    Sounds& sounds() { return sounds_; }

    // Runs the modes, the first at the bottom of the stack and the last on show, until the game ends;
    // false when it ended because nothing could be shown any more.
    bool run(std::vector<std::unique_ptr<Mode>> modes);

private:
    // F11: the settings in effect follow, so that the Options screen shows it; nothing is written.
    void toggleFullscreen(std::string* note) override {
        display_.toggleFullscreen(note);
        followModeSet();
        settings_.fullscreen = display_.isFullscreen();
    }
    // Keeps the window's focus watched, also across changes of the display's mode.
    static void watchFocus();
    // After the display's mode is set: its focus watched, and the pointer shown again as asked.
    void followModeSet();
    // Today's presentation shows the system's pointer over the window, where the mouse chooses entries
    // and places the ball; classic keeps the library's, which shows none.
    void showPointer();
    bool lost() const override { return display_.lost(); }
    void turn(Loop& loop, Devices* devices);
    std::vector<PadState> readPads();
    void show(const Loop& loop);

    Settings settings_;
    Display display_;
    Sounds sounds_;
    std::unique_ptr<View> view_;
    std::unique_ptr<AppContext> context_;
    Pads pads_;
    PadWord padWord_;
    unsigned ticksDone_ = 0;  // the timer's ticks the loop has run or let go
    std::optional<bool> pointerShown_;  // not known until shown on the display's mode
};

#endif
