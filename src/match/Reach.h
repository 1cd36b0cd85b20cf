// Reach: how far from the pitch and how fast anything in a match can be, by the rules and the pointer.
#ifndef KICKABOUT_MATCH_REACH_H
#define KICKABOUT_MATCH_REACH_H

#include "match/Pitch.h"

// A pointer on the pitch is never farther out than a frame pixel of version 1.0 could reach. A held
// mouse button puts the ball, or blue player 0's home spot, under it.
constexpr double kPointerReach = 4294967296.0;
// Where the ball, the home spots and the targets walked towards them can be: the pointer's reach and a
// pitch's length beyond it, which covers every step a target takes from a home spot or a carrier.
constexpr double kFarthestPoint = kPointerReach + 2 * kHalfLength;
// Players are kept on the pitch at each step; pushes apart may carry one a little over a line until
// his next step, and a keeper stands at most his guard distance and a step in front of his goal line.
// Nothing of the players or the keepers comes this far past a line.
constexpr double kOffPitchReach = kHalfWidth;
// The fastest kick is a pass across the widest stretch players can be apart: its speed grows with the
// distance to the receiver, eight units a tick for every two hundred. Each axis stays under this.
constexpr double kFastestBall = 128.0;
// A step's direction scaled by a lunge and by a human's pace: 2.6 at most, each axis.
constexpr double kFastestStep = 4.0;
// A heading is a bearing in degrees, within half a turn either way; this leaves room for its rounding.
constexpr double kHeadingReach = 360.0;

#endif
