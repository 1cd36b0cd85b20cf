// MatchMoments: a goal by a score that rose, a kickoff by the countdown run out, full time by the result screen.
#include "moments/MatchMoments.h"

MomentMarks marksOf(const Game& game) {
    return {game.screen, game.world.redScore, game.world.blueScore, game.world.kickoffCountdown};
}

Moments momentsOf(const MomentMarks& before, const Game& after) {
    Moments moments;
    if (before.screen != Screen::Playing) {
        return moments;
    }
    const World& world = after.world;
    if (world.redScore > before.redScore) {
        moments.goalTeam = kRedTeam;
    } else if (world.blueScore > before.blueScore) {
        moments.goalTeam = kBlueTeam;
    }
    moments.kickoff = after.screen == Screen::Playing && before.kickoffCountdown > 0 && world.kickoffCountdown == 0;
    moments.fullTime = after.screen == Screen::RedWins || after.screen == Screen::BlueWins;
    return moments;
}
