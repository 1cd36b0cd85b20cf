// MatchState: everything that decides the ticks to come, as one value: saved, restored, checksummed, encoded.
#ifndef KICKABOUT_MATCH_MATCHSTATE_H
#define KICKABOUT_MATCH_MATCHSTATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/Game.h"

struct PlayerState {
    Vector pos;
    Vector target;
    Vector homeSpot;
    Vector prevPos;
    float heading;
    int team;
    bool aiControlled;
    float moveX;
    float moveY;
    bool wantsPass;
    bool wantsShoot;
    int passTimer;
    int shootTimer;
    int action;
    int actionTicks;
};

struct KeeperState {
    Vector pos;
    Vector target;
    Vector homeSpot;
    Vector kick;
};

// Values only: no pointer, picture, sound or buffer. Fields as named in the records they come from.
struct MatchState {
    // Game
    int state;
    int keyboardPlayer;
    int joystickPlayer;
    Vector mouseScreen;
    Vector prevBallPos;
    Vector bounceVel;
    Vector cameraPosition;
    int drawOrder[kDrawSlots];
    float drawDepth[kDrawSlots];
    // World
    int playerAction[kPlayerCount];
    Vector ballPos;
    float ballVelX;
    float ballVelY;
    int ballAngle;
    int ballOwner;
    int passTarget;
    int redScore;
    int blueScore;
    int kickoffCountdown;
    int matchClock;
    Random random;
    PlayerState players[kPlayerCount];
    KeeperState redKeeper;
    KeeperState blueKeeper;
};

void saveState(const Game& game, MatchState* state);
// Writes the value into the game's records, which keep pointing at the game's own world.
void restoreState(Game& game, const MatchState& state);

// A 64-bit digest of every field in a fixed order, the same in every process and on every machine.
uint64_t stateChecksum(const MatchState& state);

// The value in a fixed layout: every field in order, little-endian, floats and doubles as IEEE bits.
void encodeState(const MatchState& state, std::vector<uint8_t>* out);
size_t encodedStateSize();
// Reads an encoded value of exactly encodedStateSize() bytes and checks that a match can be in it;
// on failure says what is wrong and leaves `state` unusable.
bool decodeState(const uint8_t* bytes, size_t size, MatchState* state, std::string* problem);
// Whether a match can be in this state: values defined, indices in range, numbers finite.
bool isPlausibleState(const MatchState& state, std::string* problem);

// Names this build of the rules: the checksum after a fixed stretch of a computer match.
uint64_t rulesDigest();

#endif
