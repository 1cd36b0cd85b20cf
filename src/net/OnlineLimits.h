// OnlineLimits: the numbers of online play that the command line, the session and the tools all keep to.
#ifndef KICKABOUT_NET_ONLINELIMITS_H
#define KICKABOUT_NET_ONLINELIMITS_H

#include <cstdint>

// The largest UDP port number; ports are 1 to this (0 asks the system for any free one).
constexpr int kHighestPort = 65535;
// The UDP port a host listens on unless told otherwise.
constexpr uint16_t kDefaultPort = 30305;
// A tick's local input is sent this many ticks before it is played (see the README's Online play).
constexpr int kDefaultInputDelay = 2;
constexpr int kMaxInputDelay = 8;
// A side that hears nothing from the other for this long shows the match as interrupted...
constexpr int kInterruptedAfterMs = 1000;
// ...and gives up on it after this long: a stalled laptop or a Wi-Fi hiccup shorter than this costs nothing.
constexpr int kGraceSeconds = 20;

#endif
