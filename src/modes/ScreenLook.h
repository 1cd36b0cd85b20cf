// ScreenLook: what every screen beside the match shares with the game's menu: the navy panel with its gold
// border, the gold title under which a rule runs, the line of key hints at the bottom, the bar behind
// the chosen row, and the colours of its lines.
#ifndef KICKABOUT_MODES_SCREENLOOK_H
#define KICKABOUT_MODES_SCREENLOOK_H

#include <allegro.h>

#include <string>
#include <vector>

#include "camera/Camera.h"

// Lines keep this far inside the frame's left and right edges, clear of the border.
constexpr int kScreenMargin = 16;
// The first line under the title's rule, and the line the text above the hints stays above.
constexpr int kContentTop = 70;
constexpr int kHintsTop = 552;
// Rows of text are this far apart.
constexpr int kRowStep = 16;
// The left edge of a screen's column of entries, and the width left for it.
constexpr int kTextLeft = 120;
constexpr int kTextWidth = kFrameWidth - 2 * kTextLeft;

// The menu's panel over the whole frame: navy darkening downwards inside a gold border.
void drawBackdrop(BITMAP* frame);
// The screen's name, large, in the menu title's gold, centred at the top over a gold rule.
void drawTitle(BITMAP* frame, const std::string& title);
// Words as large as the title's, in its gold and outline, centred with their top at `top`.
void drawLargeText(BITMAP* frame, const std::string& text, int top);
// The keys the screen answers, one line centred at the bottom under a gold rule.
void drawHints(BITMAP* frame, const std::string& hints);

// A line at (x, y) in `colour` over its black shadow, shortened in the middle to `width` pixels.
void drawLine(BITMAP* frame, const std::string& text, int x, int y, int width, int colour);
// A line centred across the frame, shortened to fit inside the margins.
void drawCentredLine(BITMAP* frame, const std::string& text, int y, int colour);
// The lighter band behind the row that the cursor is on: the line of text at `y`, and `lines` - 1 more
// below it kRowStep apart, from `left` to `right`.
void drawChosenBar(BITMAP* frame, int left, int y, int right, int lines = 1);

// A short notice in a small panel of the screens' look at the frame's top left, over whatever is drawn.
void drawNoticeBox(BITMAP* frame, const std::vector<std::string>& lines);

// Entries and what they hold.
int inkColour(BITMAP* frame);
// Headings and hints, quieter than the entries.
int quietColour(BITMAP* frame);
// Questions and what is waited for.
int askingColour(BITMAP* frame);
// Refusals and what went wrong.
int warningColour(BITMAP* frame);
// The chosen row's band.
int chosenColour(BITMAP* frame);
// The red and the blue side's words, as the menu's entries colour them.
int redSideColour(BITMAP* frame);
int blueSideColour(BITMAP* frame);

#endif
