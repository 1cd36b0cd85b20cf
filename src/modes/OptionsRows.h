// OptionsRows: the options table's rows in their order from the top, and the window sizes it offers.
#ifndef KICKABOUT_MODES_OPTIONSROWS_H
#define KICKABOUT_MODES_OPTIONSROWS_H

#include "input/KeyBindings.h"

// The seven actions' rows come first, in the order of SideAction, then the pads' buttons.
inline constexpr int kFirstButtonRow = kSideActionCount;
inline constexpr int kWindowRow = kFirstButtonRow + kButtonActionCount;
inline constexpr int kSoundRow = kWindowRow + 1;
inline constexpr int kVolumeRow = kSoundRow + 1;
// A row for each of the first pads plugged in, which side it plays, then the sticks' dead zone.
inline constexpr int kShownPads = 2;
inline constexpr int kFirstPadRow = kVolumeRow + 1;
inline constexpr int kDeadZoneRow = kFirstPadRow + kShownPads;
inline constexpr int kPresentationRow = kDeadZoneRow + 1;
// The match's length and the computer's level, then the sides' teams.
inline constexpr int kLengthRow = kPresentationRow + 1;
inline constexpr int kDifficultyRow = kLengthRow + 1;
inline constexpr int kRedTeamRow = kDifficultyRow + 1;
inline constexpr int kBlueTeamRow = kRedTeamRow + 1;
inline constexpr int kDefaultsRow = kBlueTeamRow + 1;
// Last, the servers invite codes need: Enter opens their screen.
inline constexpr int kServersRow = kDefaultsRow + 1;
inline constexpr int kOptionRows = kServersRow + 1;

// The window's row offers the frame 1 to N times its size, as far as fits the screen, then the full screen.

// The presentation's row: today's with instant replays, today's without them, or the designed one.
inline constexpr const char* kPresentationChoices[] = {"today", "today, no instant replay", "classic"};
inline constexpr int kPresentationChoiceCount = 3;
inline constexpr int kClassicChoice = 2;
struct Settings;
// The choice the settings show.
int presentationChoiceOf(const Settings& settings);

// The volume moves in steps of this many between 0 and full.
inline constexpr int kVolumeStep = 15;
// The dead zone, in percent of a stick's travel.
inline constexpr int kDeadZoneStep = 5;

// The table's columns: the labels, red's keys (and every other row's value), blue's keys.
inline constexpr int kLabelX = 60;
inline constexpr int kRedX = 250;
inline constexpr int kBlueX = 520;
inline constexpr int kColumnWidth = 250;
inline constexpr int kTableRowStep = 17;

// The top of a row's line: the rows kTableRowStep apart, a gap before the buttons, another before the
// window and another before the match's rows.
inline int optionRowY(int row) {
    constexpr int kFirstRowY = 104;
    constexpr int kSectionGap = 12;
    const int gaps = (row >= kFirstButtonRow ? 1 : 0) + (row >= kWindowRow ? 1 : 0) + (row >= kLengthRow ? 1 : 0);
    return kFirstRowY + row * kTableRowStep + gaps * kSectionGap;
}

#endif
