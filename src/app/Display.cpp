// Display: graphics modes for the window and the full screen, and today's blit or the enlarging copy.
#include "app/Display.h"

#include <cmath>

#include "app/CommandLine.h"
#include "render/View.h"

// Sizes the window or full screen, places the frame in it and sets the graphics mode to match.
// open, toggleFullscreen and change all go through setMode, which replaces the layout, the
// enlarging bitmap and the scaled copy together, so show can pick its path from scaledCopy alone.
// A window's size is read from windowScale, so that must be set before setMode(false). show draws
// to the library's screen, so a mode must have been set first.
static constexpr char kWindowTitle[] = "Kickabout";

ScreenLayout windowLayout(double scale) {
    ScreenLayout layout;
    // Rounded, not cut off: a fractional scale's product can land just below a whole number. Scale
    // 1.5 of an 800x600 frame gives 1200x900.
    layout.width = static_cast<int>(std::lround(kFrameWidth * scale));
    layout.height = static_cast<int>(std::lround(kFrameHeight * scale));
    layout.view.width = layout.width;
    layout.view.height = layout.height;
    return layout;
}

ScreenLayout fullscreenLayout(int screenWidth, int screenHeight) {
    ScreenLayout layout;
    layout.width = screenWidth;
    layout.height = screenHeight;
    // Compares the two shapes by cross-multiplying, in long long so the products cannot overflow.
    // For an 800x600 frame, 1280x1024 gives 768000 <= 819200: the width limits, and the view is
    // 1280x960 at y 32. 1920x1080 takes the other branch: 1440x1080 at x 240.
    if (static_cast<long long>(screenWidth) * kFrameHeight <= static_cast<long long>(screenHeight) * kFrameWidth) {
        layout.view.width = screenWidth;
        layout.view.height = screenWidth * kFrameHeight / kFrameWidth;
    } else {
        layout.view.height = screenHeight;
        layout.view.width = screenHeight * kFrameWidth / kFrameHeight;
    }
    layout.view.x = (screenWidth - layout.view.width) / 2;
    layout.view.y = (screenHeight - layout.view.height) / 2;
    return layout;
}

// Room kept for the window's title bar and the desktop's panel.
static constexpr int kWindowFrameRoom = 48;

bool windowFits(double scale, int screenWidth, int screenHeight) {
    const ScreenLayout layout = windowLayout(scale);
    return layout.width <= screenWidth && layout.height + kWindowFrameRoom <= screenHeight;
}

int largestFittingScale(int screenWidth, int screenHeight, int highest) {
    int scale = highest;
    // Stops at 1 without testing it, so 1 comes back even where that window does not fit. On
    // 1920x1080, scale 2 needs 1200 + 48 rows, so the answer is 1.
    while (scale > 1 && !windowFits(scale, screenWidth, screenHeight)) {
        --scale;
    }
    return scale;
}

Display::~Display() {
    if (enlarged != nullptr) {
        destroy_bitmap(enlarged);
    }
}

// The view's offsets need no test: a view as large as its layout starts at 0, 0. A full screen of
// exactly the frame's size passes too.
static bool showsFrameAsItIs(const ScreenLayout& layout) {
    return layout.width == kFrameWidth && layout.height == kFrameHeight && layout.view.width == kFrameWidth &&
           layout.view.height == kFrameHeight;
}

bool Display::setMode(bool full) {
    ScreenLayout wanted = windowLayout(windowScale);
    if (full) {
        int width = 0;
        int height = 0;
        // Below a quarter of the frame's size, zero included, the reported desktop is refused
        // before anything has changed.
        if (get_desktop_resolution(&width, &height) != 0 || width < kFrameWidth / 4 || height < kFrameHeight / 4) {
            return false;
        }
        wanted = fullscreenLayout(width, height);
    }
    const int card = full ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    if (set_gfx_mode(card, wanted.width, wanted.height, 0, 0) != 0) {
        return false;
    }
    set_window_title(kWindowTitle);
    fullscreen = full;
    layout = wanted;
    // The old bitmap and copy were made for the previous layout; show must not use them with the
    // new one.
    if (enlarged != nullptr) {
        destroy_bitmap(enlarged);
        enlarged = nullptr;
    }
    scaledCopy.reset();
    if (!showsFrameAsItIs(layout)) {
        enlarged = create_bitmap_ex(kFrameColourDepth, layout.width, layout.height);
        if (enlarged == nullptr) {
            return false;
        }
        // A new bitmap's pixels are undefined, and show blits the whole of it, including the bars
        // around the view.
        clear_to_color(enlarged, makecol_depth(kFrameColourDepth, 0, 0, 0));
        scaledCopy = std::make_unique<ScaledCopy>(layout.view);
    }
    return true;
}

bool Display::open(double scale, bool full, std::string* note) {
    windowScale = scale;
    int width = 0;
    int height = 0;
    const bool screenKnown = get_desktop_resolution(&width, &height) == 0 && width > 0 && height > 0;
    largestWindowScale = screenKnown ? largestFittingScale(width, height, static_cast<int>(kHighestScale))
                                     : static_cast<int>(kHighestScale);
    std::string tooLarge;
    if (screenKnown && !windowFits(scale, width, height)) {
        // Lowered even when the full screen opens first, so a later switch to the window gets a
        // size that fits.
        windowScale = largestWindowScale;
        const ScreenLayout asked = windowLayout(scale);
        tooLarge = "a window of " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
                   " does not fit the " + std::to_string(width) + "x" + std::to_string(height) +
                   " screen; the window is x" + std::to_string(largestWindowScale);
    }
    if (full && setMode(true)) {
        return true;
    }
    if (full) {
        *note = "kickabout: the display offers no full screen; playing in a window";
    } else if (!tooLarge.empty()) {
        *note = "kickabout: " + tooLarge;
    }
    return setMode(false);
}

bool Display::toggleFullscreen(std::string* note) {
    const bool wasFull = fullscreen;
    if (setMode(!wasFull)) {
        return true;
    }
    *note = wasFull ? "kickabout: the display cannot go back to a window" : "kickabout: the display offers no full screen";
    // The old mode is set again after a failed switch; true together with a note means that this
    // worked.
    displayLost = !setMode(wasFull);
    return !displayLost;
}

bool Display::change(double scale, bool full, std::string* note) {
    const double scaleBefore = windowScale;
    windowScale = scale;
    if (setMode(full)) {
        return true;
    }
    *note = "kickabout: the display cannot show the game at that size";
    // Put back before setMode, which reads windowScale for the window's size.
    windowScale = scaleBefore;
    displayLost = !setMode(fullscreen);
    return false;
}

void Display::show(BITMAP* frame) {
    if (scaledCopy == nullptr) {
        blit(frame, screen, 0, 0, 0, 0, kFrameWidth, kFrameHeight);
        return;
    }
    scaledCopy->copy(frame, enlarged);
    blit(enlarged, screen, 0, 0, 0, 0, layout.width, layout.height);
}
