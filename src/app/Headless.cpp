// Headless: the library started with no system driver and a stand-in graphics driver that only gives the size.
#include "app/Headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "render/Camera.h"

static GFX_DRIVER sizeOnlyDriver;
static bool started = false;

bool startHeadless() {
    if (started) {
        return true;
    }
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return false;
    }
    set_color_depth(kFrameColourDepth);
    sizeOnlyDriver.name = "headless";
    sizeOnlyDriver.desc = "headless";
    sizeOnlyDriver.ascii_name = "headless";
    sizeOnlyDriver.w = kFrameWidth;
    sizeOnlyDriver.h = kFrameHeight;
    gfx_driver = &sizeOnlyDriver;
    started = true;
    return true;
}
