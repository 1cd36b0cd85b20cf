// MenuHints: the lines under the menu's ways to play, made from the keys and buttons in effect, and drawn over the menu's picture when they are not the defaults it shows.
#ifndef KICKABOUT_MODES_MENUHINTS_H
#define KICKABOUT_MODES_MENUHINTS_H

#include <allegro.h>

#include <string>

#include "input/KeyBindings.h"
#include "render/View.h"

// The entry's hint: for red on the keyboard and blue on the joystick, the side's keys ("Arrows run,
// Z/Ctrl pass, X/Alt shoot, C/Tab switch"), with the pad's buttons for blue; the table's for the others.
std::string menuHint(int entry, const KeyBindings& keys);

// Over a frame of the menu drawn from its picture (made with the default keys): the hints of the
// entries whose keys are not the defaults, each in place of the picture's.
void drawChangedMenuHints(BITMAP* frame, const View& view, const KeyBindings& keys);

#endif
