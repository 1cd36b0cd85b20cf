// DrawList: the order in which the players, keepers and ball are drawn, farthest first.
#ifndef KICKABOUT_RENDER_DRAWLIST_H
#define KICKABOUT_RENDER_DRAWLIST_H

class Game;

constexpr int kDrawSlots = 25;
constexpr int kDrawEntries = 23;

// Draw-list codes of the entities that are not outfield players.
constexpr int kBallCode = -1;
constexpr int kBlueKeeperCode = -2;
constexpr int kRedKeeperCode = -3;

class DrawList {
public:
    int order[kDrawSlots];   // entity codes in ascending order of their depth
    float depth[kDrawSlots];

    // Slot k names player 1 at depth 0 until the first play tick sorts the entities.
    DrawList();
    // Sorts the entities of a match that has just played a tick by their depth on the pitch.
    void rebuild(const Game& game);
    // Inserts `code` among the first `count` slots after every key not above `key`.
    void insert(int code, float key, int count);
};

#endif
