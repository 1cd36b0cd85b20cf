// Fuzz target protocol_message: any datagram as an online message.
#include <string>

#include "FuzzTarget.h"
#include "net/Protocol.h"

// A message's bytes as this build writes them.
static Bytes written(const Message& m) {
    switch (m.type) {
        case MessageType::Hello:
            return helloMessage(m.version, m.rules, m.instantReplays);
        case MessageType::Refuse:
            return refuseMessage(m.version, m.rules);
        case MessageType::Welcome:
            return welcomeMessage(m.start, m.instantReplays);
        case MessageType::Inputs:
            return inputsMessage(m.tick, m.advantage, m.ack, m.first, m.inputs);
        case MessageType::Checksum:
            return checksumMessage(m.tick, m.checksum);
        case MessageType::Leave:
            return leaveMessage(m.reason, m.tick);
        case MessageType::ReplayOver:
            return replayOverMessage(m.tick, m.skipped);
    }
    return Bytes();
}

// A message that reads is one this build writes, byte for byte: nothing in it goes unread or unchecked.
KICKABOUT_FUZZ_TARGET(protocol_message) {
    Message message;
    std::string problem;
    if (!decodeMessage(data, size, &message, &problem)) {
        FUZZ_CHECK(!problem.empty());
        return;
    }
    FUZZ_CHECK(written(message) == Bytes(data, data + size));
    if (message.type == MessageType::Welcome) {
        FUZZ_CHECK(isPlausibleState(message.start, &problem));
    }
}
