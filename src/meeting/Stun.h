// Stun: the binding request that asks a STUN server which address and port it saw us from, and its answer.
#ifndef KICKABOUT_MEETING_STUN_H
#define KICKABOUT_MEETING_STUN_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "meeting/Endpoint.h"

using StunTransaction = std::array<uint8_t, 12>;

// A binding request with a fresh transaction id, which it also returns in `transaction`.
std::vector<uint8_t> stunBindingRequest(StunTransaction* transaction);
// True when `data` has the form of a STUN message (any, not only ours): the network library must not see it.
bool looksLikeStun(const uint8_t* data, size_t length);
// The address the server saw, from a success answer to `transaction`; false for anything else.
bool readBindingAnswer(const uint8_t* data, size_t length, const StunTransaction& transaction, Endpoint* mapped);

#endif
