// MeetingServer: the MQTT broker both sides meet through, spoken with libmosquitto without blocking:
// each state() call handles what the broker sent and sends what waits.
#ifndef KICKABOUT_MEETING_MEETINGSERVER_H
#define KICKABOUT_MEETING_MEETINGSERVER_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct mosquitto;

// The port a meeting server listens on unless its address names another.
constexpr uint16_t kDefaultMeetingPort = 1883;
// A broker that has not let us in within this long is said to be silent: a connect to one that
// drops packets would otherwise wait two minutes.
constexpr int kMeetingConnectSeconds = 5;
// The largest message either side sends or takes.
constexpr size_t kLargestMeetingMessage = 512;

struct MeetingMessage {
    std::string topic;
    std::vector<uint8_t> payload;
};

enum class MeetingState { Connecting, Connected, Failed };

class MeetingServer {
public:
    // Starts connecting to `host`:`port`. A non-empty `willTopic` is emptied (its retained message
    // removed) by the broker should this side vanish without leaving. Null with `error` when
    // connecting cannot even start.
    static std::unique_ptr<MeetingServer> connect(const std::string& host, uint16_t port, const std::string& willTopic,
                                                  int64_t nowMs, std::string* error);
    ~MeetingServer();
    MeetingServer(const MeetingServer&) = delete;
    MeetingServer& operator=(const MeetingServer&) = delete;

    // Connected, still connecting, or failed: past the deadline, refused, or lost.
    MeetingState state(int64_t nowMs);
    const std::string& failure() const { return failure_; }
    // Once connected: asks for what is published under `topic`; subscribed() says when the broker agreed.
    void subscribe(const std::string& topic);
    bool subscribed();
    // Publishes for whoever listens, kept by the broker for later listeners when `retained`; an empty
    // retained payload removes what was kept.
    void publish(const std::string& topic, const std::vector<uint8_t>& payload, bool retained);
    // The next message that came, if any.
    bool receive(MeetingMessage* message);

private:
    MeetingServer(const std::string& where, int64_t deadlineMs);
    static void onConnect(mosquitto*, void* self, int result);
    static void onSubscribe(mosquitto*, void* self, int, int, const int*);
    static void onMessage(mosquitto*, void* self, const struct mosquitto_message* message);
    void fail(const std::string& why);

    mosquitto* client_ = nullptr;
    const std::string where_;
    const int64_t deadlineMs_;
    std::string failure_;
    MeetingState state_ = MeetingState::Connecting;
    bool subscribed_ = false;
    std::deque<MeetingMessage> received_;
};

#endif
