// InstantReplayBench: a computer match's ticks with the ring kept after each, and every goal's replay started and drawn.
#include "InstantReplayBench.h"

#include <cstdio>

#include "Samples.h"
#include "match/Game.h"
#include "moments/GoalShow.h"
#include "render/View.h"
#include "render/ViewState.h"

static constexpr int kComputerMatchItem = 4;
static constexpr double kBytesPerKilobyte = 1024.0;

namespace {

struct Figures {
    Samples keeps;   // keeping the state after a play tick, in microseconds
    Samples starts;  // from the banner's last tick to the first replay frame composed, in microseconds
};

// The match's ticks as the play mode runs them today, the goal show after each; a replay, once begun,
// is watched to its end and its first frame drawn.
void playMatch(const View& view, Figures* figures) {
    Game game;
    startMatch(game, kComputerMatchItem);
    GoalShow show;
    while (game.screen == Screen::Playing) {
        const MomentMarks before = marksOf(game);
        game.update(TickInput());
        const Moments moments = momentsOf(before, game);
        const bool keeps = moments.goalTeam == 0 && !show.bannerShown();
        const BenchClock::time_point start = BenchClock::now();
        show.afterTick(moments, game, true);
        if (show.replaying()) {
            ViewState own;
            own.follow(show.replayed());
            view.draw(show.replayed(), own, 0, Presentation::Today);
            figures->starts.add(microsecondsSince(start));
        } else if (keeps) {
            figures->keeps.add(microsecondsSince(start));
        }
        while (show.replaying()) {
            show.replayTick(false);
        }
    }
}

// A play frame of the match's middle composed in the presentation, median of many.
double frameMicroseconds(const View& view, Presentation presentation) {
    static constexpr int kMiddleTicks = 9000;
    static constexpr int kDraws = 300;
    Game game;
    startMatch(game, kComputerMatchItem);
    for (int t = 0; t < kMiddleTicks; ++t) {
        game.update(TickInput());
    }
    ViewState own;
    own.follow(game);
    Samples samples;
    for (int d = 0; d < kDraws; ++d) {
        const BenchClock::time_point start = BenchClock::now();
        view.draw(game, own, 0, presentation);
        samples.add(microsecondsSince(start));
    }
    return samples.median();
}

}  // namespace

void runInstantReplayBench(const View& view, int repetitions) {
    Figures figures;
    for (int r = 0; r < repetitions; ++r) {
        playMatch(view, &figures);
    }
    std::printf("kickabout-bench --instant-replay: %d computer matches with today's goal show, %zu goals\n",
                repetitions, figures.starts.values.size());
    std::printf("ring: %d states of %zu bytes, %.0f KB, kept after every play tick: median %.3f us, p99 %.3f us\n",
                kInstantReplayTicks, sizeof(MatchState), kInstantReplayTicks * sizeof(MatchState) / kBytesPerKilobyte,
                figures.keeps.median(), figures.keeps.percentile(99.0));
    std::printf("preparing a replay (started and its first frame composed): median %.1f us, worst %.1f us\n",
                figures.starts.median(), figures.starts.percentile(100.0));
    const double classic = frameMicroseconds(view, Presentation::Classic);
    const double today = frameMicroseconds(view, Presentation::Today);
    std::printf("a play frame: classic median %.1f us, today's (the score line's band) %.1f us\n", classic, today);
    std::printf("keep_us=%.3f prepare_us=%.1f classic_frame_us=%.1f today_frame_us=%.1f\n", figures.keeps.median(),
                figures.starts.median(), classic, today);
}
