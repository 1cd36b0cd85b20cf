// ShownClock: how the match clock's ticks are shown: fifteen shown minutes in a nine-minute match.
#ifndef KICKABOUT_RENDER_SHOWNCLOCK_H
#define KICKABOUT_RENDER_SHOWNCLOCK_H

constexpr int kTicksPerShownMinute = 1200;
constexpr int kTicksPerShownSecond = 20;

#endif
