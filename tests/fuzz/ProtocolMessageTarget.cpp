// Fuzz target protocol_message: any datagram as an online message.
#include <string>

#include "FuzzTarget.h"
#include "net/Protocol.h"

// A message that reads is one this build writes, byte for byte: nothing in it goes unread or unchecked.
KICKABOUT_FUZZ_TARGET(protocol_message) {
    Message message;
    std::string problem;
    if (!decodeMessage(data, size, &message, &problem)) {
        FUZZ_CHECK(!problem.empty());
        return;
    }
    FUZZ_CHECK(encodeMessage(message) == Bytes(data, data + size));
    if (message.type == MessageType::Welcome) {
        FUZZ_CHECK(isPlausibleState(message.start, &problem));
    }
}
