// TeamKits: kit frames cut from their strips once, kept until their owner (a mode, a clip) ends.
#include "assets/TeamKits.h"

#include <cstdio>

#include "assets/Assets.h"
#include "teams/Teams.h"

// Gives the two sides their frames and names, reading a kit's strip the first time it is wanted.
// looks chooses the kits, and framesOf finds or loads each one in loaded_, keyed by team and away
// flag. The destructor frees those bitmaps, so looks that point to them must not be used
// afterwards.
TeamKits::~TeamKits() {
    for (auto& [kit, frames] : loaded_) {
        for (BITMAP* frame : frames) {
            if (frame != nullptr) {
                destroy_bitmap(frame);
            }
        }
    }
}

BITMAP* const* TeamKits::framesOf(const View& view, int team, bool away) {
    if (!hasKitStrip(team, away)) {
        return team == kDesignedRedTeam ? view.redSprites : view.blueSprites;
    }
    const auto key = std::make_pair(team, away);
    auto found = loaded_.find(key);
    if (found == loaded_.end()) {
        Frames frames{};
        if (!loadKitFrames(team, away, frames.data(), view.assetRoot)) {
            std::fprintf(stderr, "kickabout: cannot load the kit picture data/%s; the side plays in the designed kit\n",
                         kitStripName(team, away).c_str());
        }
        // A failed load is stored too, as all nulls, so its warning is printed once and the strip
        // is not tried again. Map entries do not move, so pointers given out earlier survive this
        // insertion.
        found = loaded_.emplace(key, frames).first;
    }
    return found->second[0] != nullptr ? found->second.data() : nullptr;
}

SideLooks TeamKits::looks(const View& view, int redTeam, int blueTeam) {
    SideLooks sides;
    if (isDesignedPair(redTeam, blueTeam) || !isTeam(redTeam) || !isTeam(blueTeam)) {
        // Unknown team numbers must leave here, before they index kTeams.
        return sides;
    }
    const MatchKits kits = kitsFor(redTeam, blueTeam);
    sides.redFrames = framesOf(view, redTeam, false);
    sides.blueFrames = framesOf(view, blueTeam, kits.blueInAway);
    sides.redName = kTeams[redTeam].name;
    sides.blueName = kTeams[blueTeam].name;
    return sides;
}
