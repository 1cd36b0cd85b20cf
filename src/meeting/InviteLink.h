// InviteLink: an online match's link found through an invite code: both sides meet under the code on an
// MQTT broker, learn their public endpoints from STUN on the game's own socket, and connect directly or
// punch through their routers; then it is the ENet link it wraps.
#ifndef KICKABOUT_MEETING_INVITELINK_H
#define KICKABOUT_MEETING_INVITELINK_H

#include <memory>
#include <string>

#include "meeting/Endpoint.h"
#include "meeting/InviteCode.h"
#include "meeting/MeetingServer.h"
#include "meeting/MeetingNote.h"
#include "meeting/Stun.h"
#include "meeting/TurnRelay.h"
#include "net/EnetLink.h"

// The port STUN servers answer on unless their address names another.
constexpr uint16_t kDefaultStunPort = 3478;
// A STUN server that has not answered within this long is said to be silent.
constexpr int kStunSeconds = 3;
// A guest that finds no host under its code within this long of asking says so.
constexpr int kNoHostSeconds = 5;
// A guest whose punch has not connected within this long goes through the host's relay.
constexpr int kPunchConnectMs = 2000;

struct ServerAddress {
    std::string host;
    uint16_t port = 0;
};

struct InviteOptions {
    bool host = false;
    std::string code;     // as readInviteCode gives it: the guest's, or the host's kept to play again (empty: a new one)
    uint16_t port = 0;    // the host's game port (0: any free one)
    ServerAddress meeting;
    ServerAddress stun;
    ServerAddress turn;  // no host: no relay
    TurnCredentials turnCredentials;
};

// How the two sides reached each other, as the screens and the headless peer say it.
enum class InvitePath { None, Direct, Punched, Relayed };
const char* invitePathName(InvitePath path);

class InviteLink : public MatchLink, private DatagramTap {
public:
    // Opens the game socket and starts meeting; null with `error` when that cannot start.
    static std::unique_ptr<InviteLink> start(const InviteOptions& options, std::string* error);
    ~InviteLink() override;

    // The host's code once the meeting server holds it (empty before).
    const std::string& shownCode() const { return shownCode_; }
    InvitePath path() const { return path_; }
    // The relay's server as the player named it, for "relayed by SERVER".
    const std::string& relayServer() const { return options_.turn.host; }
    // Why the host has no relay to offer, when its TURN server failed it; empty otherwise.
    std::string relayProblem() const { return relay_ && relay_->state() == RelayState::Failed ? relay_->failure() : ""; }
    // Bytes carried through the host's relay, both ways.
    uint64_t relayedBytes() const { return relay_ ? relay_->relayedBytes() : relayedBefore_; }

    void service(int waitMs) override;
    void flush() override { link_->flush(); }
    void close() override;
    LinkState state() const override;
    const std::string& closeReason() const override;
    uint16_t port() const override { return link_->port(); }
    uint64_t sentBytes() const override { return link_->sentBytes(); }
    uint64_t receivedBytes() const override { return link_->receivedBytes(); }
    void send(const Bytes& message, Delivery delivery) override { link_->send(message, delivery); }
    bool receive(Bytes* message) override { return link_->receive(message); }
    bool open() const override { return link_->open(); }

private:
    enum class Step { Meeting, Punching, Connecting, Done };

    InviteLink(const InviteOptions& options, std::unique_ptr<EnetLink> link, const CodeSecrets& secrets);
    bool take(const uint8_t* data, size_t length, uint32_t host, uint16_t port) override;
    void askStun(int64_t now);
    void meet(int64_t now);
    void publishHere();
    void readNotes(int64_t now);
    void takeNote(const MeetingNote& note, int64_t now);
    void punch(int64_t now);
    void connectToHost(int64_t now);
    void fallBackToRelay(int64_t now);
    void waitForSockets(int waitMs);
    void connected();
    void fail(const std::string& why);
    std::string ownTopic() const;
    std::string otherTopic() const;

    const InviteOptions options_;
    std::unique_ptr<EnetLink> link_;
    const CodeSecrets secrets_;
    std::unique_ptr<MeetingServer> meeting_;
    std::unique_ptr<TurnRelay> relay_;  // the host's, when a TURN server is set
    Step step_ = Step::Meeting;
    Endpoint stunServer_;
    StunTransaction stunTransaction_{};
    int64_t stunStartedMs_ = 0;
    int64_t nextStunMs_ = 0;
    Endpoint seen_;  // where the STUN server saw this side
    bool seenKnown_ = false;
    int64_t subscribedSinceMs_ = 0;
    Endpoint other_;  // where the STUN server saw the other side
    bool hostReachable_ = false;
    Endpoint hostRelay_;  // the guest's note of the host's relay
    int64_t connectingSinceMs_ = 0;
    bool throughRelay_ = false;
    int64_t punchUntilMs_ = 0;
    int64_t nextPunchMs_ = 0;
    int64_t askedHostMs_ = 0;
    std::string shownCode_;
    InvitePath path_ = InvitePath::None;
    std::string failure_;
    uint64_t relayedBefore_ = 0;  // what the relay carried, once it is closed
};

// Reads HOST[:PORT] for a server, `defaultPort` when none is named; false with why in `error`.
bool readServerAddress(const std::string& text, uint16_t defaultPort, ServerAddress* server, std::string* error);

#endif
