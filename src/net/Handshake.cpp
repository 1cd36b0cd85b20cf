// Handshake: greeting, start state or refusal, one message each way.
#include "net/Handshake.h"

#include <cinttypes>
#include <cstdio>

// Settles in one message each way whether two sides can play together and from which state. step()
// is polled: the guest's first call sends its greeting, and the host answers with its start state
// or a refusal. Each side then ends as Agreed or Refused and reads no further messages.
std::string describeVersion(uint16_t version, uint64_t rules) {
    char text[64];
    std::snprintf(text, sizeof text, "protocol %u, rules %016" PRIx64, static_cast<unsigned>(version), rules);
    return text;
}

Handshake::Handshake(Transport& transport, bool isHost, uint16_t version, uint64_t rules, bool instantReplays)
    : transport_(&transport), isHost_(isHost), version_(version), rules_(rules), instantReplays_(instantReplays) {}

Handshake Handshake::asHost(Transport& transport, const MatchState& start, uint16_t version, uint64_t rules,
                            bool instantReplays) {
    Handshake handshake(transport, true, version, rules, instantReplays);
    // Kept as a copy, so the guest is sent the state as it was when the handshake was made.
    handshake.start_ = start;
    return handshake;
}

Handshake Handshake::asGuest(Transport& transport, uint16_t version, uint64_t rules, bool instantReplays) {
    return Handshake(transport, false, version, rules, instantReplays);
}

HandshakeStatus Handshake::step() {
    // The greeting goes out once and is not repeated. EnetLink drops what is sent before it is
    // connected, so the first step() must wait for the connection.
    if (!isHost_ && !greeted_) {
        transport_->send(helloMessage(version_, rules_, instantReplays_), Delivery::Reliable);
        greeted_ = true;
    }
    Bytes bytes;
    Message message;
    std::string problem;
    // Stops at the deciding message; those behind it stay in the transport for its next reader.
    while (status_ == HandshakeStatus::Pending && transport_->receive(&bytes)) {
        if (!decodeMessage(bytes.data(), bytes.size(), &message, &problem)) {
            // Other undecodable messages are skipped, but without a usable start state waiting
            // longer would gain nothing.
            if (message.type == MessageType::Welcome) {
                status_ = HandshakeStatus::Refused;
                problem_ = "the host's start state is unusable: " + problem;
            }
            continue;
        }
        if (isHost_) {
            hostTakes(message);
        } else {
            guestTakes(message);
        }
    }
    return status_;
}

void Handshake::hostTakes(const Message& message) {
    if (message.type != MessageType::Hello) {
        return;
    }
    if (message.version != version_ || message.rules != rules_) {
        // The refusal carries this side's own numbers, so that the guest can name both in its
        // message.
        transport_->send(refuseMessage(version_, rules_), Delivery::Reliable);
        refuse(message.version, message.rules);
        return;
    }
    otherReplays_ = message.instantReplays;
    transport_->send(welcomeMessage(start_, instantReplays_), Delivery::Reliable);
    // The host agrees on sending, without waiting for an answer, and so starts ahead of the guest.
    status_ = HandshakeStatus::Agreed;
}

void Handshake::guestTakes(const Message& message) {
    if (message.type == MessageType::Refuse) {
        refuse(message.version, message.rules);
    } else if (message.type == MessageType::Welcome) {
        start_ = message.start;
        otherReplays_ = message.instantReplays;
        status_ = HandshakeStatus::Agreed;
    }
}

void Handshake::refuse(uint16_t otherVersion, uint64_t otherRules) {
    status_ = HandshakeStatus::Refused;
    problem_ = "The two games differ: this one has " + describeVersion(version_, rules_) + ", the other " +
               describeVersion(otherVersion, otherRules) + ". Both players need the same version of Kickabout.";
}
