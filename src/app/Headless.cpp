// Headless: the library started with no system driver, for memory bitmaps only.
#include "app/Headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "render/View.h"

static bool started = false;

bool startHeadless() {
    if (started) {
        return true;
    }
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return false;
    }
    set_color_depth(kFrameColourDepth);
    started = true;
    return true;
}
