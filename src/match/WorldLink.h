// WorldLink: a player's or keeper's way to the world of the game that holds him; copying records keeps it.
#ifndef KICKABOUT_MATCH_WORLDLINK_H
#define KICKABOUT_MATCH_WORLDLINK_H

class World;

// A record assigned from another stays linked to its own game's world, so a game's state can be
// saved and restored as a plain copy. A record is only ever copied into one its game has built.
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) { return *this; }
    void link(World* world) { world_ = world; }
    World* operator->() const { return world_; }
    World* get() const { return world_; }

private:
    World* world_ = nullptr;
};

#endif
