// MeetingServer: connecting with a deadline of our own, subscribing, publishing and receiving over MQTT.
#include "meeting/MeetingServer.h"

#include <mosquitto.h>

#include <cerrno>
#include <cstring>

// The broker drops a client it has not heard from for half again this long.
static constexpr int kKeepAliveSeconds = 20;
// Everything goes at least once: a lost note would stall the meeting.
static constexpr int kQualityOfService = 1;

static bool libraryReady() {
    // A function-local static: the library is initialised at the first call and the result kept,
    // so a failed start is not tried again.
    static const bool ready = mosquitto_lib_init() == MOSQ_ERR_SUCCESS;
    return ready;
}

static std::string problemOf(int result) {
    // MOSQ_ERR_ERRNO leaves the cause in errno, so call this before anything else can change it.
    return result == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(result);
}

MeetingServer::MeetingServer(const std::string& where, int64_t deadlineMs) : where_(where), deadlineMs_(deadlineMs) {}

MeetingServer::~MeetingServer() {
    if (client_ != nullptr) {
        // A proper goodbye makes the broker discard the will, so the will topic is not emptied.
        // The single loop pass, which does not wait, gives the goodbye a chance to go out before
        // the client is destroyed.
        if (state_ == MeetingState::Connected) {
            mosquitto_disconnect(client_);
            mosquitto_loop(client_, 0, 1);
        }
        mosquitto_destroy(client_);
    }
}

std::unique_ptr<MeetingServer> MeetingServer::connect(const std::string& host, uint16_t port,
                                                      const std::string& willTopic, int64_t nowMs, std::string* error) {
    const std::string where = host + ":" + std::to_string(port);
    if (!libraryReady()) {
        *error = "the MQTT library did not start";
        return nullptr;
    }
    std::unique_ptr<MeetingServer> server(new MeetingServer(where, nowMs + kMeetingConnectSeconds * 1000));
    // With a null id and a clean session the library picks a random client id. The object's own
    // address goes to the callbacks as `self`, so the object must stay where it is while the
    // client lives.
    server->client_ = mosquitto_new(nullptr, true, server.get());
    if (server->client_ == nullptr) {
        *error = "cannot make an MQTT client";
        return nullptr;
    }
    mosquitto_connect_callback_set(server->client_, onConnect);
    mosquitto_subscribe_callback_set(server->client_, onSubscribe);
    mosquitto_message_callback_set(server->client_, onMessage);
    if (!willTopic.empty()) {
        // The will travels inside the connect packet, so it has to be set before connecting.
        mosquitto_will_set(server->client_, willTopic.c_str(), 0, nullptr, kQualityOfService, true);
    }
    // The connect itself does not block: it goes on in state().
    const int result = mosquitto_connect_async(server->client_, host.c_str(), port, kKeepAliveSeconds);
    // A failure here still returns a server, already Failed: the caller learns of it from state()
    // and failure(), not from `error`.
    if (result != MOSQ_ERR_SUCCESS) {
        server->fail(problemOf(result));
    }
    return server;
}

void MeetingServer::fail(const std::string& why) {
    // The first failure is the one kept, as later ones tend to follow from it. The wording below
    // depends on the state before it changes to Failed.
    if (state_ == MeetingState::Failed) {
        return;
    }
    failure_ = (state_ == MeetingState::Connected ? "lost the meeting server " : "cannot reach the meeting server ") +
               where_ + ": " + why;
    state_ = MeetingState::Failed;
}

MeetingState MeetingServer::state(int64_t nowMs) {
    if (state_ == MeetingState::Failed) {
        return state_;
    }
    // The callbacks run inside this call, so state_ may already be Connected or Failed when it
    // returns. After a refusal in onConnect, fail() keeps that reason even if the loop reports an
    // error too.
    const int result = mosquitto_loop(client_, 0, 1);
    if (result != MOSQ_ERR_SUCCESS) {
        fail(problemOf(result));
    } else if (state_ == MeetingState::Connecting && nowMs > deadlineMs_) {
        fail("no answer within " + std::to_string(kMeetingConnectSeconds) + " seconds");
    }
    return state_;
}

void MeetingServer::onConnect(mosquitto*, void* self, int result) {
    MeetingServer* const server = static_cast<MeetingServer*>(self);
    if (result == 0) {
        server->state_ = MeetingState::Connected;
    } else {
        server->fail(std::string("refused: ") + mosquitto_connack_string(result));
    }
}

void MeetingServer::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    static_cast<MeetingServer*>(self)->subscribed_ = true;
}

void MeetingServer::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    MeetingServer* const server = static_cast<MeetingServer*>(self);
    if (message->payloadlen <= 0 || static_cast<size_t>(message->payloadlen) > kLargestMeetingMessage) {
        return;  // an emptied topic, or more than any side sends
    }
    const uint8_t* const payload = static_cast<const uint8_t*>(message->payload);
    // Topic and payload are copied because the library frees the message once the callback
    // returns.
    server->received_.push_back({message->topic, std::vector<uint8_t>(payload, payload + message->payloadlen)});
}

void MeetingServer::subscribe(const std::string& topic) {
    const int result = mosquitto_subscribe(client_, nullptr, topic.c_str(), kQualityOfService);
    if (result != MOSQ_ERR_SUCCESS) {
        fail(problemOf(result));
    }
}

bool MeetingServer::subscribed() {
    return subscribed_;
}

void MeetingServer::publish(const std::string& topic, const std::vector<uint8_t>& payload, bool retained) {
    const int result = mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                         payload.empty() ? nullptr : payload.data(), kQualityOfService, retained);
    if (result != MOSQ_ERR_SUCCESS) {
        fail(problemOf(result));
    }
    // Pushes the packet out now rather than at the next state() call. The pass can also run the
    // callbacks, so received_ may grow here.
    mosquitto_loop(client_, 0, 1);
}

bool MeetingServer::receive(MeetingMessage* message) {
    // Messages come out oldest first; with none waiting, `message` is left as it was.
    if (received_.empty()) {
        return false;
    }
    *message = std::move(received_.front());
    received_.pop_front();
    return true;
}
