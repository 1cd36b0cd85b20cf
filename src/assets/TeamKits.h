// TeamKits: the frames of the teams' kits, loaded when a team first plays, and the sides' looks they give.
#ifndef KICKABOUT_ASSETS_TEAMKITS_H
#define KICKABOUT_ASSETS_TEAMKITS_H

#include <array>
#include <map>
#include <utility>

#include "render/View.h"

class TeamKits {
public:
    TeamKits() = default;
    ~TeamKits();
    TeamKits(const TeamKits&) = delete;
    TeamKits& operator=(const TeamKits&) = delete;

    // The sides in the two teams' kits (the away side in its second kit on a clash) and names; the
    // designed pair's looks are the designed ones. A kit whose picture does not load is the side's designed one.
    SideLooks looks(const View& view, int redTeam, int blueTeam);

private:
    using Frames = std::array<BITMAP*, kFrameCount>;
    // The kit's frames, or null when the kit is the designed pictures or its picture does not load.
    BITMAP* const* framesOf(const View& view, int team, bool away);

    std::map<std::pair<int, bool>, Frames> loaded_;
};

#endif
