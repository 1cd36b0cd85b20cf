// MatchState: the game's record as the state of a match: checksummed, encoded, decoded and checked.
#ifndef KICKABOUT_MATCH_MATCHSTATE_H
#define KICKABOUT_MATCH_MATCHSTATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "match/Game.h"

// The match state is the Game record itself: saving is a copy, restoring an assignment. Every field
// that decides the ticks to come is walked, in one fixed order, by the checksum and the byte layout;
// the match's settings (World::settings) are carried beside that walk by the replay and the welcome.
using MatchState = Game;

// A 64-bit digest of every field in a fixed order, the same in every process and on every machine.
uint64_t stateChecksum(const MatchState& state);

// The value in a fixed layout: every field in order, little-endian, floats and doubles as IEEE bits.
void encodeState(const MatchState& state, std::vector<uint8_t>* out);
size_t encodedStateSize();
// Reads an encoded value of exactly encodedStateSize() bytes and checks that a match can be in it
// under the settings `state` already holds, which it keeps; on failure says what is wrong and leaves
// `state` unusable.
bool decodeState(const uint8_t* bytes, size_t size, MatchState* state, std::string* problem);
// Version 1.0 laid the state out with the camera, the draw list and two vectors more; this reads
// such a state (of exactly version10StateSize() bytes) into this build's, checked alike.
size_t version10StateSize();
bool decodeVersion10State(const uint8_t* bytes, size_t size, MatchState* state, std::string* problem);
// Whether a match can be in this state: values defined, indices in range, numbers finite, and every
// position and speed as far and as fast as the rules and the pointer allow.
bool isPlausibleState(const MatchState& state, std::string* problem);

// Names this build of the rules: the checksum after a fixed stretch of a computer match.
uint64_t rulesDigest();

#endif
