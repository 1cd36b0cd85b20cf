// Pitch: the size of the field of play, in pitch units from the centre spot.
#ifndef KICKABOUT_MATCH_PITCH_H
#define KICKABOUT_MATCH_PITCH_H

constexpr double kHalfLength = 700.0;  // the end lines are at x = -700 and x = 700
constexpr double kHalfWidth = 250.0;   // the touchlines are at y = -250 and y = 250
constexpr double kGoalMouth = 70.0;    // the posts stand at y = -70 and y = 70

#endif
