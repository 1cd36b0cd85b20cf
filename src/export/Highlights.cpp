// Highlights: the replay played through with no pictures, watching the scores.
#include "export/Highlights.h"

#include <algorithm>

#include "match/Game.h"
#include "replay/ReplayPlayer.h"

// Finds goals by replaying the match and watching the sum of both scores, then turns their ticks
// into clip ranges; a tick that changes the sum is recorded once.
std::vector<int> goalTicks(const Replay& replay) {
    Game game;
    ReplayPlayer player(game, replay);
    std::vector<int> goals;
    int scored = game.world.redScore + game.world.blueScore;
    while (!player.atEnd()) {
        player.frame();
        const int now = game.world.redScore + game.world.blueScore;
        if (now != scored) {
            goals.push_back(player.tick());
        }
        scored = now;
    }
    return goals;
}

std::vector<ClipRange> highlightRanges(const std::vector<int>& goals, int lastTick) {
    std::vector<ClipRange> ranges;
    for (const int goal : goals) {
        const ClipRange range{std::max(0, goal - kTicksBeforeGoal), std::min(lastTick, goal + kKickoffTicks)};
        // Goals must come in ascending order, as only the last range is compared. Goals at 1000
        // and 1200 start at 733 and 933, so they merge.
        if (!ranges.empty() && range.firstTick <= ranges.back().lastTick + 1) {
            ranges.back().lastTick = range.lastTick;
        } else {
            ranges.push_back(range);
        }
    }
    return ranges;
}
