// Fuzz target replay_drawn: a replay that reads is watched as the viewer does: played fast, drawn, sought.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

// Frames watched at the fastest speed before the seeks: enough for a kickoff and some play.
static constexpr int kWatchedFrames = 60;

KICKABOUT_FUZZ_TARGET(replay_drawn) {
    Replay replay;
    std::string problem;
    if (!decodeReplay(data, size, &replay, &problem)) {
        return;
    }
    Game game;
    ReplayPlayer player(game, replay);
    drawChecked(game);
    for (int k = 0; k < 3; ++k) {
        player.faster();
    }
    for (int frame = 0; frame < kWatchedFrames && !player.atEnd(); ++frame) {
        player.frame();
        drawChecked(game);
        FUZZ_CHECK(player.tick() >= 0 && player.tick() <= player.endTick());
    }
    for (const int tick : {player.lastTick(), player.lastTick() / 2, 0}) {
        player.seek(tick);
        FUZZ_CHECK(player.tick() <= player.endTick());
        drawChecked(game);
    }
}
