// Fuzz target online_session: an online match, host or guest, whose other side is the input: the
// datagrams it sends and the frames between them, over a link that delivers exactly those.
#include <deque>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "OnlineScript.h"
#include "net/OnlineMatch.h"

namespace {

// The other side as scripted: each datagram arrives at its frame; what this side sends must be a message
// this build reads.
class ScriptedLink : public MatchLink {
public:
    std::deque<Bytes> arrived;
    void service(int) override {}
    void flush() override {}
    void close() override { closed_ = true; }
    LinkState state() const override { return closed_ ? LinkState::Closed : LinkState::Connected; }
    const std::string& closeReason() const override { return reason_; }
    uint16_t port() const override { return kDefaultPort; }
    uint64_t sentBytes() const override { return 0; }
    uint64_t receivedBytes() const override { return 0; }
    void send(const Bytes& message, Delivery) override {
        Message decoded;
        std::string problem;
        FUZZ_CHECK(decodeMessage(message.data(), message.size(), &decoded, &problem));
    }
    bool receive(Bytes* message) override {
        if (arrived.empty()) {
            return false;
        }
        *message = std::move(arrived.front());
        arrived.pop_front();
        return true;
    }
    bool open() const override { return !closed_; }

private:
    bool closed_ = false;
    const std::string reason_ = "the script ended";
};

// Frames run after the script's last datagram, and the drawing's pace.
constexpr int kFramesAfter = 40;
constexpr int kDrawnEvery = 16;

}  // namespace

KICKABOUT_FUZZ_TARGET(online_session) {
    const OnlineScript script = readOnlineScript(data, size);
    OnlineOptions options;
    options.host = script.host;
    options.delay = script.delay;
    options.instantReplays = script.instantReplays;
    int64_t now = 0;
    auto link = std::make_unique<ScriptedLink>();
    ScriptedLink* const scripted = link.get();
    Game game;
    OnlineMatch match(options, game, std::move(link), HostServices{}, [&now] { return now; });
    ScriptedReplays replays;
    size_t next = 0;
    const int lastFrame = (script.datagrams.empty() ? 0 : script.datagrams.back().frame) + kFramesAfter;
    for (int frame = 0; frame <= lastFrame && match.phase() != OnlinePhase::Over; ++frame) {
        for (; next < script.datagrams.size() && script.datagrams[next].frame <= frame; ++next) {
            scripted->arrived.push_back(script.datagrams[next].bytes);
        }
        replays.turn(match.session(), script.skipsReplays);
        match.frame([&script](int tick) { return onlineScriptInput(script.host, tick); });
        now += kTickMilliseconds;
        if (frame % kDrawnEvery == 0) {
            drawChecked(game);
        }
        FUZZ_CHECK(!match.message().empty() || match.phase() == OnlinePhase::Playing);
    }
    match.leave();
}
