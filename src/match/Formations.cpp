// Formations: the kickoff, attack, midfield and defence shapes and the choice by the ball's x.
#include "match/Game.h"

// Ball x below -233 puts red in defence, at 233 or more in attack.
static constexpr double kFormationBoundary = 233.0;

struct Spot {
    int x;
    int y;
};

// Spots by slot, from blue's side: blue takes (x, y), red (-x, y).
static constexpr Spot kKickoffShape[kSideSize] = {
    {147, -210}, {173, -123}, {173, 123}, {147, 210}, {362, -77},
    {170, 0},    {362, 77},   {632, -206}, {625, 0},  {632, 260}};
// Blue attacks toward negative x, so these spots lie mostly in red's half. Slot 0 stands at -552
// for blue and, mirrored, at 552 for red.
static constexpr Spot kAttackShape[kSideSize] = {
    {-552, -210}, {-511, -59}, {-511, 59}, {-552, 210}, {-290, -186},
    {-244, 0},    {-290, 186}, {70, -195}, {33, 0},     {70, 195}};
static constexpr Spot kMidfieldShape[kSideSize] = {
    {-277, -210}, {-261, -59}, {-261, 59}, {-277, 210}, {-30, -186},
    {-44, 0},     {-30, 186},  {412, -195}, {433, 0},   {412, 195}};
static constexpr Spot kDefenceShape[kSideSize] = {
    {-117, -210}, {-111, -59}, {-111, 59}, {-117, 210}, {254, -186},
    {244, 0},     {254, 186},  {562, -195}, {582, 0},   {562, 195}};

// Changes home spots only, through setHome; targets and positions are left to the callers and the
// players' own update. The array index fixes the slot, so reordering a shape's rows swaps which
// player takes which spot.
static void applyShape(Player players[], int team, const Spot shape[kSideSize]) {
    const int sign = team == kRedTeam ? -1 : 1;
    const int first = team == kRedTeam ? kFirstRed : 0;
    for (int k = 0; k < kSideSize; ++k) {
        players[first + k].setHome(team, static_cast<float>(sign * shape[k].x),
                                    static_cast<float>(shape[k].y));
    }
}

// Also sets each target to the home spot, because kickoffTick and resetMatch then copy the target
// into the player's position. Without that step they would place players on stale targets.
void Game::setKickoffFormation(int team) {
    applyShape(players, team, kKickoffShape);
    const int first = team == kRedTeam ? kFirstRed : 0;
    for (int k = 0; k < kSideSize; ++k) {
        Player* const p = &players[first + k];
        p->target.copy(p->homeSpot);
        p->heading = 0.0f;
    }
}

void Game::setAttackFormation(int team) {
    applyShape(players, team, kAttackShape);
}

void Game::setMidfieldFormation(int team) {
    applyShape(players, team, kMidfieldShape);
}

void Game::setDefenceFormation(int team) {
    applyShape(players, team, kDefenceShape);
}

// Runs on each play tick once the countdown is at zero, and keeps no memory of the last choice.
// The sides get opposite shapes or both get midfield: at exactly -233 both are in midfield, at 233
// red attacks.
void Game::chooseFormations() {
    const double x = world.ballPos.x;
    if (x < -kFormationBoundary) {
        setAttackFormation(kBlueTeam);
        setDefenceFormation(kRedTeam);
    } else if (x < kFormationBoundary) {
        setMidfieldFormation(kRedTeam);
        setMidfieldFormation(kBlueTeam);
    } else {
        setAttackFormation(kRedTeam);
        setDefenceFormation(kBlueTeam);
    }
}
