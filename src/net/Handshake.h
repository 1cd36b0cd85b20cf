// Handshake: before a match the guest names its protocol and rules; the host answers with the start
// state, or refuses with its own, so that both sides can say what differs. Each says whether it shows
// instant replays: the match has them when both do.
#ifndef KICKABOUT_NET_HANDSHAKE_H
#define KICKABOUT_NET_HANDSHAKE_H

#include <string>

#include "net/Transport.h"

enum class HandshakeStatus { Pending, Agreed, Refused };

class Handshake {
public:
    // The host waits for the guest's greeting and, if it matches its own, sends `start`.
    static Handshake asHost(Transport& transport, const MatchState& start, uint16_t version, uint64_t rules,
                            bool instantReplays);
    // The guest greets first and waits for the start state or a refusal.
    static Handshake asGuest(Transport& transport, uint16_t version, uint64_t rules, bool instantReplays);

    // Reads what has arrived; call every frame once the transport is connected.
    HandshakeStatus step();
    // Agreed: the state both sides start from.
    const MatchState& start() const { return start_; }
    // Agreed: whether both sides show instant replays.
    bool bothReplay() const { return instantReplays_ && otherReplays_; }
    // Refused: what differs, naming both sides' protocol and rules.
    const std::string& problem() const { return problem_; }

private:
    Handshake(Transport& transport, bool isHost, uint16_t version, uint64_t rules, bool instantReplays);
    void hostTakes(const Message& message);
    void guestTakes(const Message& message);
    void refuse(uint16_t otherVersion, uint64_t otherRules);

    Transport* transport_;
    bool isHost_;
    uint16_t version_;
    uint64_t rules_;
    bool instantReplays_;
    bool otherReplays_ = false;
    bool greeted_ = false;
    HandshakeStatus status_ = HandshakeStatus::Pending;
    MatchState start_;
    std::string problem_;
};

// "protocol 1, rules 0123456789abcdef"
std::string describeVersion(uint16_t version, uint64_t rules);

#endif
