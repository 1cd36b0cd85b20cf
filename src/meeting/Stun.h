// Stun: the binding request that asks a STUN server which address and port it saw us from, and its answer.
#ifndef KICKABOUT_MEETING_STUN_H
#define KICKABOUT_MEETING_STUN_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "meeting/Endpoint.h"
#include "meeting/StunMessage.h"

// A binding request with a fresh transaction id, which it also returns in `transaction`.
std::vector<uint8_t> stunBindingRequest(StunTransaction* transaction);
// The address the server saw, from a success answer to `transaction`; false for anything else.
bool readBindingAnswer(const uint8_t* data, size_t length, const StunTransaction& transaction, Endpoint* mapped);

#endif
