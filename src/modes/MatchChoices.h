// MatchChoices: a match's length, the computer's level and a side's team moved one choice along their lists, as Options and the before-match screen change them.
#ifndef KICKABOUT_MODES_MATCHCHOICES_H
#define KICKABOUT_MODES_MATCHCHOICES_H

#include <string>

#include "match/MatchSettings.h"

// Each moves `step` choices along (right positive), stopping at the list's ends.
int steppedLength(int ticks, int step);
Level steppedLevel(Level level, int step);
int steppedTeam(int team, int step);

// A choice as a row shows it: "< 5 minutes >", the arrows where Left or Right has a choice to go to.
std::string arrowedChoice(const std::string& shown, bool before, bool after);
// "< Fern Hollow >".
std::string teamChoiceText(int team);

#endif
