// Display: the window or full screen the frame is shown in, its size, and the copy of each frame to it.
#ifndef KICKABOUT_APP_DISPLAY_H
#define KICKABOUT_APP_DISPLAY_H

#include <allegro.h>

#include <memory>
#include <string>

#include "app/ScaledCopy.h"
#include "input/ReadInput.h"

// The size of the window (or screen) and where the frame is shown in it.
struct ScreenLayout {
    int width = kFrameWidth;
    int height = kFrameHeight;
    FrameView view;
};

// A window `scale` times the frame's size, the frame filling it.
ScreenLayout windowLayout(double scale);
// The whole screen, the frame as large as fits in its 4:3 shape, centred.
ScreenLayout fullscreenLayout(int screenWidth, int screenHeight);

// Whether a window `scale` times the frame's size fits a screen of that size with its title bar and
// the desktop's panel.
bool windowFits(double scale, int screenWidth, int screenHeight);
// The largest whole scale, up to `highest`, whose window fits the screen; 1 at least.
int largestFittingScale(int screenWidth, int screenHeight, int highest);

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window, or the full screen, falling back to the window (with a note saying so)
    // where the display cannot. A window too large for the screen opens at the largest whole scale
    // that fits, with a note saying so. False when not even the window opens.
    bool open(double scale, bool fullscreen, std::string* note);
    // Between the window and the full screen; stays as it was (with a note) where the library
    // cannot switch. False when neither mode can be set any more.
    bool toggleFullscreen(std::string* note);
    // The frame `scale` times its size in a window, or in full screen; where the display cannot, it
    // stays as it was, a note says so, and false.
    bool change(double scale, bool full, std::string* note);
    // Neither the mode asked for nor the one before could be set: nothing can be shown any more.
    bool lost() const { return displayLost; }
    // Copies the frame to the screen: as it is at 800x600, else enlarged through ScaledCopy.
    void show(BITMAP* frame);
    // Where the frame is shown, for the pointer.
    const FrameView& view() const { return layout.view; }
    bool isFullscreen() const { return fullscreen; }
    // The window's scale in effect.
    double scale() const { return windowScale; }
    // The largest whole scale of a window that fits the screen (the highest scale when the screen's size is unknown).
    int largestScale() const { return largestWindowScale; }

private:
    bool setMode(bool full);

    double windowScale = 1.0;
    int largestWindowScale = 1;
    bool fullscreen = false;
    bool displayLost = false;
    ScreenLayout layout;
    BITMAP* enlarged = nullptr;  // window-sized 16-bit picture, when the frame is shown enlarged
    std::unique_ptr<ScaledCopy> scaledCopy;
};

#endif
