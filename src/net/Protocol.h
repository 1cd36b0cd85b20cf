// Protocol: the messages two online games exchange, each laid out in bytes and checked when read.
#ifndef KICKABOUT_NET_PROTOCOL_H
#define KICKABOUT_NET_PROTOCOL_H

#include <cstdint>
#include <string>
#include <vector>

#include "match/MatchState.h"
#include "match/TickInput.h"
#include "net/OnlineLimits.h"

using Bytes = std::vector<uint8_t>;

// Raised whenever a message's layout or meaning changes; both sides must speak the same.
constexpr uint16_t kProtocolVersion = 4;
// An input message carries at most this many ticks (the oldest the other side lacks first).
constexpr int kMaxInputsPerMessage = 64;

enum class MessageType : uint8_t {
    Hello = 1,
    Welcome = 2,
    Refuse = 3,
    Inputs = 4,
    Checksum = 5,
    Leave = 6,
    ReplayOver = 7,
};
constexpr uint8_t kLastMessageType = static_cast<uint8_t>(MessageType::ReplayOver);

// Why a side leaves the match. GaveUp: it heard nothing from the other side for the whole grace.
enum class LeaveReason : uint8_t { Quit = 0, Finished = 1, OutOfStep = 2, GaveUp = 3 };
constexpr uint8_t kLastLeaveReason = 3;

// One decoded message; only the fields of its type are meaningful.
struct Message {
    MessageType type = MessageType::Hello;
    // Hello and Refuse: the sender's protocol and rules.
    uint16_t version = 0;
    uint64_t rules = 0;
    // Hello and Welcome: whether the sender shows instant replays (a greeting of before protocol 4
    // has no such field, and reads as off).
    bool instantReplays = false;
    // Welcome: the state both sides start from, with the host's settings for the match in it.
    MatchState start;
    // Inputs: the sender's current tick, how far it sees itself ahead, the last of our ticks it has
    // all inputs for, and its own inputs from tick `first` on.
    uint32_t tick = 0;
    int8_t advantage = 0;
    uint32_t ack = 0;
    uint32_t first = 0;
    std::vector<SideInput> inputs;
    // Checksum: the state checksum after tick `tick`.
    uint64_t checksum = 0;
    // Leave: why, and for OutOfStep the tick whose states differ (in `tick`).
    LeaveReason reason = LeaveReason::Quit;
    // ReplayOver: the sender's instant replay of the goal whose match held at `tick` is over, and
    // whether its player skipped it (then the other side's ends too).
    bool skipped = false;
};

Bytes helloMessage(uint16_t version, uint64_t rules, bool instantReplays);
Bytes refuseMessage(uint16_t version, uint64_t rules);
Bytes welcomeMessage(const MatchState& start, bool instantReplays);
Bytes inputsMessage(uint32_t tick, int8_t advantage, uint32_t ack, uint32_t first,
                    const std::vector<SideInput>& inputs);
Bytes checksumMessage(uint32_t tick, uint64_t checksum);
Bytes leaveMessage(LeaveReason reason, uint32_t tick);
Bytes replayOverMessage(uint32_t tick, bool skipped);
// A message as its type's writer above writes it: a message that decodeMessage accepted comes back
// byte for byte.
Bytes encodeMessage(const Message& m);

// Reads one message of exactly `size` bytes; on anything malformed returns false and says why.
bool decodeMessage(const uint8_t* bytes, size_t size, Message* message, std::string* problem);

#endif
