// DrawList: entity codes kept in ascending order of their depth key, sorted by insertion.
#include "render/DrawList.h"

#include "match/Game.h"

// Keeps codes and depths in two parallel arrays filled by insertion sort. A rebuild counts up from
// 0 again, so it overwrites the previous entries without clearing them.
DrawList::DrawList() {
    for (int k = 0; k < kDrawSlots; ++k) {
        order[k] = 1;
        depth[k] = 0.0f;
    }
}

void DrawList::rebuild(const Game& game) {
    for (int i = 0; i < kPlayerCount; ++i) {
        insert(i, static_cast<float>(game.players[i].pos.y), i);
    }
    insert(kBallCode, static_cast<float>(game.world.ballPos.y), kPlayerCount);
    insert(kBlueKeeperCode, static_cast<float>(game.blueKeeper.pos.y), kPlayerCount + 1);
    insert(kRedKeeperCode, static_cast<float>(game.redKeeper.pos.y), kPlayerCount + 2);
}

// Equal keys keep their order of insertion: into keys 2 and 5, another 2 goes to slot 1 and 5
// moves to slot 2. `count` must be below kDrawSlots.
void DrawList::insert(int code, float key, int count) {
    for (int i = 0; i < count; ++i) {
        if (key < depth[i]) {
            // Moves from the end down, so no entry is overwritten before it is copied.
            for (int j = count; j > i; --j) {
                order[j] = order[j - 1];
                depth[j] = depth[j - 1];
            }
            order[i] = code;
            depth[i] = key;
            return;
        }
    }
    order[count] = code;
    depth[count] = key;
}
