// OnlineReplay: the confirmed ticks run again headless into a recorder.
#include "net/OnlineReplay.h"

#include "net/OnlineMatch.h"

Replay confirmedReplay(const Session& session) {
    Game game;
    game = session.startState();
    ReplayRecorder recorder;
    recorder.begin(session.startState(), kOnlineMenuItem);
    for (int tick = 1; tick <= session.confirmedTick(); ++tick) {
        const TickInput input = session.confirmedInput(tick);
        game.update(input);
        recorder.add(input, game);
    }
    return recorder.finish();
}
