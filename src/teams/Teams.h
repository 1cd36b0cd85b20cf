// Teams: the clubs a player can choose, their kits, and which kits two sides wear so that they contrast.
#ifndef KICKABOUT_TEAMS_TEAMS_H
#define KICKABOUT_TEAMS_TEAMS_H

#include <string>

struct Rgb {
    int r, g, b;
};

struct Kit {
    Rgb shirt;
    Rgb trim;  // the collar, the cuffs and the socks' tops
    Rgb shorts;
    Rgb socks;
    Rgb hair;
};

struct Team {
    const char* name;
    Kit home;
    Kit away;  // worn by the away side when its home kit clashes
};

// Team 0 in its home kit is the designed red side, team 1 the designed blue: the default pair.
constexpr int kTeamCount = 10;
constexpr int kDesignedRedTeam = 0;
constexpr int kDesignedBlueTeam = 1;
extern const Team kTeams[kTeamCount];

bool isTeam(int team);

// How a person sees colour: with full colour vision or with one of the common colour blindnesses.
enum class Vision { Full, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision kVisions[] = {Vision::Full, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

// The colour difference (CIE 1976 ΔE in CIELAB, D65) of two colours as a person with that vision sees them.
double colourDistance(Rgb a, Rgb b, Vision vision);
// Two kits contrast when their shirts are at least this far apart in every vision.
constexpr double kLeastShirtDistance = 22.0;
bool contrasts(const Kit& a, const Kit& b);

// What the two sides wear: red (the home side) its home kit, blue its home kit unless that clashes.
struct MatchKits {
    const Kit* red;
    const Kit* blue;
    bool blueInAway;
};
MatchKits kitsFor(int redTeam, int blueTeam);

// The designed pair, which draws the designed pictures and score line.
bool isDesignedPair(int redTeam, int blueTeam);

// The picture of a kit's frames side by side in the data folder ("kit-3-away.bmp"); the designed
// sides' home kits have none, as their frames are the designed pictures (r0.bmp..., b0.bmp...).
bool hasKitStrip(int team, bool away);
std::string kitStripName(int team, bool away);

#endif
