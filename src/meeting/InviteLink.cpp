// InviteLink: the meeting's steps, one service() at a time, never blocking the loop for long.
#include "meeting/InviteLink.h"

#include <enet/enet.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>

#include "net/Address.h"
#include "net/OnlineMatch.h"

// How often a silent STUN server is asked again, and how often a waiting host asks again to keep its
// router's mapping alive (routers forget a one-way flow after about 30 s).
static constexpr int kStunRetryMs = 250;
static constexpr int kStunRefreshMs = 15000;
// The opener leaves our own router and dies before the other side's, opening our mapping without
// taking the other router's port; the punch then goes at full strength.
static constexpr int kOpenerTtl = 2;
static constexpr int kPunchIntervalMs = 100;
static constexpr int kPunchMs = 3000;
// A guest that has told the host where it is waits this long for the host to punch.
static constexpr int kPunchWaitSeconds = 5;
// The host's word that it punches goes under a topic of its own, so that the note a guest finds kept
// there stays the one that says where the host is.
static constexpr char kPunchingTopic[] = "/punching";
static const std::vector<uint8_t> kPunch = {'k', 'i', 'c', 'k', 'a', 'b', 'o', 'u', 't', '-', 'p', 'u', 'n', 'c', 'h'};

static int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* invitePathName(InvitePath path) {
    switch (path) {
        case InvitePath::Direct:
            return "direct";
        case InvitePath::Punched:
            return "punched";
        case InvitePath::Relayed:
            return "relayed";
        case InvitePath::None:
            break;
    }
    return "none";
}

bool readServerAddress(const std::string& text, uint16_t defaultPort, ServerAddress* server, std::string* error) {
    std::optional<uint16_t> port;
    if (!parseHostPort(text, &server->host, &port, error)) {
        return false;
    }
    server->port = port.value_or(defaultPort);
    return true;
}

static bool resolve(const ServerAddress& server, Endpoint* endpoint) {
    ENetAddress address;
    if (enet_address_set_host(&address, server.host.c_str()) != 0) {
        return false;
    }
    endpoint->host = address.host;
    endpoint->port = server.port;
    return true;
}

static bool isOwnAddress(uint32_t host) {
    std::istringstream words(localAddresses());
    const std::string text = endpointText({host, 1});
    const std::string address = text.substr(0, text.rfind(':'));
    for (std::string word; words >> word;) {
        if (word == address) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<InviteLink> InviteLink::start(const InviteOptions& options, std::string* error) {
    InviteOptions chosen = options;
    if (chosen.host && chosen.code.empty()) {
        chosen.code = newInviteCode();
    }
    CodeSecrets secrets;
    if (chosen.code.empty() || !deriveCodeSecrets(chosen.code, &secrets)) {
        *error = "the crypto library did not start";
        return nullptr;
    }
    std::unique_ptr<EnetLink> link = chosen.host ? EnetLink::listen(chosen.port, error) : EnetLink::unconnected(error);
    if (!link) {
        return nullptr;
    }
    std::unique_ptr<InviteLink> invite(new InviteLink(chosen, std::move(link), secrets));
    if (!resolve(chosen.stun, &invite->stunServer_)) {
        *error = "cannot find an IPv4 address for the STUN server " + chosen.stun.host;
        return nullptr;
    }
    Endpoint turnServer;
    if (chosen.host && !chosen.turn.host.empty()) {
        if (!resolve(chosen.turn, &turnServer)) {
            *error = "cannot find an IPv4 address for the TURN server " + chosen.turn.host;
            return nullptr;
        }
        invite->relay_ = TurnRelay::open(turnServer, chosen.turnCredentials, invite->link_->port(), nowMs(), error);
        if (!invite->relay_) {
            return nullptr;
        }
    }
    // Should the host vanish, the broker forgets its note: no guest meets a host that is gone.
    invite->meeting_ = MeetingServer::connect(chosen.meeting.host, chosen.meeting.port,
                                              chosen.host ? invite->ownTopic() : "", nowMs(), error);
    if (!invite->meeting_) {
        return nullptr;
    }
    return invite;
}

InviteLink::InviteLink(const InviteOptions& options, std::unique_ptr<EnetLink> link, const CodeSecrets& secrets)
    : options_(options), link_(std::move(link)), secrets_(secrets) {
    link_->setTap(this);
    stunStartedMs_ = nowMs();
}

InviteLink::~InviteLink() {
    link_->setTap(nullptr);
}

std::string InviteLink::ownTopic() const {
    return secrets_.topic + (options_.host ? "/host" : "/guest");
}

std::string InviteLink::otherTopic() const {
    return secrets_.topic + (options_.host ? "/guest" : "/host");
}

bool InviteLink::take(const uint8_t* data, size_t length, uint32_t host, uint16_t port) {
    if (length == kPunch.size() && std::memcmp(data, kPunch.data(), length) == 0) {
        return true;  // its work was done on the way, by the routers
    }
    if (!looksLikeStun(data, length)) {
        return false;
    }
    Endpoint seen;
    if (host == stunServer_.host && port == stunServer_.port && readBindingAnswer(data, length, stunTransaction_, &seen)) {
        seen_ = seen;
        seenKnown_ = true;
    }
    return true;
}

void InviteLink::service(int waitMs) {
    if (step_ == Step::Done || !failure_.empty()) {
        waitForSockets(step_ == Step::Done ? waitMs : 0);
        return;
    }
    const int64_t now = nowMs();
    askStun(now);
    meet(now);
    punch(now);
    fallBackToRelay(now);
    waitForSockets(std::min(waitMs, kPunchIntervalMs / 2));
    if (link_->state() == LinkState::Connected) {
        connected();
    }
}

void InviteLink::waitForSockets(int waitMs) {
    if (!relay_) {
        link_->service(waitMs);
        return;
    }
    // Whatever comes first, the game's datagram or the relay's, is handled at once.
    pollfd sockets[] = {{link_->socketHandle(), POLLIN, 0}, {relay_->turnSocket(), POLLIN, 0},
                        {relay_->localSocket(), POLLIN, 0}};
    poll(sockets, 3, std::max(waitMs, 0));
    relay_->service(nowMs());
    link_->service(0);
    relay_->service(nowMs());  // what the game answered goes out now
}

void InviteLink::connected() {
    // The host's guest came through the relay when it is the relay's local socket.
    const bool relayed = options_.host ? relay_ && link_->peerHost() == htonl(INADDR_LOOPBACK) &&
                                             link_->peerPort() == relay_->localPort()
                                       : throughRelay_;
    path_ = relayed ? InvitePath::Relayed : hostReachable_ ? InvitePath::Direct : InvitePath::Punched;
    step_ = Step::Done;
    if (options_.host && meeting_) {
        meeting_->publish(ownTopic(), {}, true);  // the code is spent
    }
    meeting_.reset();
    if (!relayed) {
        relay_.reset();  // the allocation is given back
    }
}

void InviteLink::askStun(int64_t now) {
    if (now < nextStunMs_ || (seenKnown_ && !options_.host)) {
        return;
    }
    if (!seenKnown_ && now - stunStartedMs_ > kStunSeconds * 1000) {
        fail("the STUN server " + options_.stun.host + ":" + std::to_string(options_.stun.port) +
             " did not answer within " + std::to_string(kStunSeconds) + " seconds");
        return;
    }
    link_->sendRaw(stunServer_.host, stunServer_.port, stunBindingRequest(&stunTransaction_));
    nextStunMs_ = now + (seenKnown_ ? kStunRefreshMs : kStunRetryMs);
}

void InviteLink::meet(int64_t now) {
    if (!meeting_ || !failure_.empty()) {
        return;
    }
    if (meeting_->state(now) == MeetingState::Failed) {
        fail(meeting_->failure());
        return;
    }
    const bool relayKnown = !relay_ || relay_->state() != RelayState::Allocating;
    if (meeting_->state(now) != MeetingState::Connected || !seenKnown_ || !relayKnown) {
        return;
    }
    if (subscribedSinceMs_ == 0) {
        meeting_->subscribe(otherTopic());
        subscribedSinceMs_ = now;
        if (options_.host) {
            hostReachable_ = isOwnAddress(seen_.host);
            publishHere();
        }
    }
    readNotes(now);
    if (!options_.host && step_ == Step::Meeting && meeting_->subscribed() &&
        now - subscribedSinceMs_ > kNoHostSeconds * 1000) {
        fail("nobody hosts a game under the code " + options_.code);
    }
    if (!options_.host && step_ == Step::Punching && now - askedHostMs_ > kPunchWaitSeconds * 1000) {
        fail("the host under the code " + options_.code + " did not answer");
    }
}

void InviteLink::publishHere() {
    MeetingNote note;
    note.fromHost = options_.host;
    note.seen = seen_;
    note.reachable = options_.host && hostReachable_;
    if (relay_ && relay_->state() == RelayState::Ready) {
        note.relay = relay_->relayed();
    }
    meeting_->publish(ownTopic(), sealMessage(secrets_.key, noteText(note)), options_.host);
    if (options_.host) {
        shownCode_ = options_.code;
    }
}

void InviteLink::readNotes(int64_t now) {
    MeetingMessage message;
    while (meeting_ && meeting_->receive(&message)) {
        std::string text;
        MeetingNote note;
        // What does not open with the code's key, or is not the other side's, is nobody's to read.
        const bool fromOther = message.topic == otherTopic() || message.topic == otherTopic() + kPunchingTopic;
        if (fromOther && openMessage(secrets_.key, message.payload, &text) &&
            readNote(text, &note) && note.fromHost != options_.host) {
            takeNote(note, now);
        }
    }
}

void InviteLink::takeNote(const MeetingNote& note, int64_t now) {
    if (options_.host && note.kind == NoteKind::Here && step_ == Step::Meeting) {
        other_ = note.seen;
        if (relay_) {
            relay_->permit(other_.host, now);
        }
        link_->sendRaw(other_.host, other_.port, kPunch, kOpenerTtl);
        punchUntilMs_ = now + kPunchMs;
        step_ = Step::Punching;
        punch(now);
        MeetingNote punching;
        punching.fromHost = true;
        punching.kind = NoteKind::Punching;
        meeting_->publish(ownTopic() + kPunchingTopic, sealMessage(secrets_.key, noteText(punching)), false);
    } else if (!options_.host && note.kind == NoteKind::Here && step_ == Step::Meeting) {
        other_ = note.seen;
        hostReachable_ = note.reachable;
        hostRelay_ = note.relay;
        // Our router's mapping opens towards the host before the host's punch reaches it.
        link_->sendRaw(other_.host, other_.port, kPunch, kOpenerTtl);
        meeting_->subscribe(otherTopic() + kPunchingTopic);
        publishHere();
        step_ = Step::Punching;
        askedHostMs_ = now;
        if (hostReachable_) {
            connectToHost(now);
        }
    } else if (!options_.host && note.kind == NoteKind::Punching && step_ == Step::Punching) {
        connectToHost(now);
    }
}

void InviteLink::punch(int64_t now) {
    if (!options_.host || step_ != Step::Punching || now < nextPunchMs_) {
        return;
    }
    if (now > punchUntilMs_) {
        step_ = Step::Meeting;  // that guest never got through: wait for the next under the code
        return;
    }
    link_->sendRaw(other_.host, other_.port, kPunch);
    nextPunchMs_ = now + kPunchIntervalMs;
}

void InviteLink::connectToHost(int64_t now) {
    step_ = Step::Connecting;
    connectingSinceMs_ = now;
    if (!link_->connectTo(other_.host, other_.port)) {
        fail("cannot start connecting to the host");
    }
}

void InviteLink::fallBackToRelay(int64_t now) {
    if (options_.host || step_ != Step::Connecting || throughRelay_ || hostRelay_.host == 0 ||
        now - connectingSinceMs_ < kPunchConnectMs || link_->state() == LinkState::Connected) {
        return;
    }
    throughRelay_ = true;
    if (!link_->connectTo(hostRelay_.host, hostRelay_.port)) {
        fail("cannot start connecting to the host's relay");
    }
}

void InviteLink::fail(const std::string& why) {
    if (failure_.empty()) {
        failure_ = why;
    }
}

void InviteLink::close() {
    if (options_.host && meeting_ && shownCode_.size() > 0) {
        meeting_->publish(ownTopic(), {}, true);
    }
    meeting_.reset();
    link_->close();
    relayedBefore_ = relayedBytes();
    relay_.reset();
}

LinkState InviteLink::state() const {
    return failure_.empty() ? link_->state() : LinkState::Closed;
}

const std::string& InviteLink::closeReason() const {
    return failure_.empty() ? link_->closeReason() : failure_;
}
