// StateFields: the one walk over every field of the match state, in its one fixed order.
#ifndef KICKABOUT_MATCH_STATEFIELDS_H
#define KICKABOUT_MATCH_STATEFIELDS_H

#include <type_traits>

#include "match/Game.h"

// The checksum, the byte layout, the checks of a decoded state and the soak all walk the state here,
// so a field added to the records and to this walk is in all of them at once.
// Visitors take int, float, double and bool (as references when they write).
template <class State, class Visitor>
void visitVector(State& v, Visitor& visit) {
    visit(v.x);
    visit(v.y);
    visit(v.z);
}

template <class State, class Visitor>
void visitPlayer(State& p, Visitor& visit) {
    visitVector(p.pos, visit);
    visitVector(p.target, visit);
    visitVector(p.homeSpot, visit);
    visitVector(p.prevPos, visit);
    visit(p.heading);
    visit(p.team);
    visit(p.aiControlled);
    visit(p.moveX);
    visit(p.moveY);
    visit(p.wantsPass);
    visit(p.wantsShoot);
    visit(p.passTimer);
    visit(p.shootTimer);
    visit(p.action);
    visit(p.actionTicks);
}

template <class State, class Visitor>
void visitKeeper(State& k, Visitor& visit) {
    visitVector(k.pos, visit);
    visitVector(k.target, visit);
    visitVector(k.homeSpot, visit);
    visitVector(k.kick, visit);
}

// The world, the players and the keepers: the same in this layout and in version 1.0's.
template <class State, class Visitor>
void visitPitch(State& s, Visitor& visit) {
    auto& w = s.world;
    for (int i = 0; i < kPlayerCount; ++i) {
        visit(w.playerAction[i]);
    }
    visitVector(w.ballPos, visit);
    visit(w.ballVelX);
    visit(w.ballVelY);
    visit(w.ballAngle);
    visit(w.ballOwner);
    visit(w.passTarget);
    visit(w.redScore);
    visit(w.blueScore);
    visit(w.kickoffCountdown);
    visit(w.matchClock);
    for (int k = 0; k < Random::kLag; ++k) {
        visit(w.random.table[k]);
    }
    visit(w.random.front);
    visit(w.random.rear);
    for (int i = 0; i < kPlayerCount; ++i) {
        visitPlayer(s.players[i], visit);
    }
    visitKeeper(s.redKeeper, visit);
    visitKeeper(s.blueKeeper, visit);
}

// An enumeration as its int: read back into it when the state is written.
template <class Enum, class Visitor>
void visitEnum(Enum& value, Visitor& visit) {
    if constexpr (std::is_const_v<Enum>) {
        visit(static_cast<int>(value));
    } else {
        int number = static_cast<int>(value);
        visit(number);
        value = static_cast<Enum>(number);
    }
}

template <class State, class Visitor>
void visitState(State& s, Visitor& visit) {
    visitEnum(s.screen, visit);
    visit(s.menuCursor);
    visitEnum(s.menuArrows, visit);
    visit(s.keyboardPlayer);
    visit(s.joystickPlayer);
    visitVector(s.prevBallPos, visit);
    visitPitch(s, visit);
}

#endif
