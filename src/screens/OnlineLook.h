// OnlineLook: what the Online and Join screens share: the grass backdrop, the enlarged title, shadowed
// lines, the bar behind the chosen row, and the menu keys of a tick.
#ifndef KICKABOUT_SCREENS_ONLINELOOK_H
#define KICKABOUT_SCREENS_ONLINELOOK_H

#include <allegro.h>

#include <string>

#include "input/Devices.h"

// Rows of text are this far apart.
constexpr int kRowStep = 16;
// The left edge of the screens' text, and the width left for it.
constexpr int kTextLeft = 120;
constexpr int kTextWidth = 800 - 2 * kTextLeft;

// A tick's presses that move about a screen.
struct MenuKeys {
    bool up = false;
    bool down = false;
    bool choose = false;
    bool back = false;
};
// Up and Down or the stick move, Enter or button 0 chooses, Escape or button 1 goes back.
MenuKeys menuKeys(const Devices& devices);

// Dark mown grass over the whole frame.
void drawBackdrop(BITMAP* frame);
// The screen's name, large and centred near the top.
void drawTitle(BITMAP* frame, const std::string& title);
// A line at (x, y) in `colour` over its black shadow, cut in the middle to keep as far from the right
// edge as x is from the left.
void drawLine(BITMAP* frame, const std::string& text, int x, int y, int colour);
// A line centred across the frame.
void drawCentredLine(BITMAP* frame, const std::string& text, int y, int colour);
// The lighter band behind the row at `y` that the cursor is on.
void drawChosenBar(BITMAP* frame, int y);

int inkColour(BITMAP* frame);
// Refusals and what went wrong.
int warningColour(BITMAP* frame);
// Headings and hints, quieter than the entries.
int quietColour(BITMAP* frame);

#endif
