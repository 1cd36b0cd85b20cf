// kickabout-fuzz-seeds: writes the fuzz targets' seed corpus (tests/fuzz/corpus): recorded replays, real
// messages and welcomes, the two sides of an online match, discovery datagrams, texts, the small pictures
// and sounds of data/, and as regression-* each input that once broke something. Run it from the
// repository root:
//     build/tests/kickabout-fuzz-seeds tests/fuzz/corpus
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OnlineScript.h"
#include "discovery/Discovery.h"
#include "match/MatchState.h"
#include "net/OnlineMatch.h"
#include "replay/ReplayFile.h"

namespace {

std::string root;

void put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string folder = root + "/" + target;
    mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void putText(const std::string& target, const std::string& name, const std::string& text) {
    put(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both humans busy, with the mouse now and then.
TickInput busyInput(int tick) {
    TickInput input;
    input.red = onlineScriptInput(true, tick);
    input.blue = onlineScriptInput(false, tick);
    input.menuUp = input.red.up;
    input.menuDown = input.red.down;
    if (tick % 300 < 3) {
        input.mouseLeft = true;
        input.pointerX = 200 - tick % 300;
        input.pointerY = 120;
    }
    return input;
}

Replay recordedMatch(int item, int ticks, const MatchSettings& settings = MatchSettings()) {
    Game game;
    game.world.settings = settings;
    startMatch(game, item);
    ReplayRecorder recorder;
    recorder.begin(game, item);
    for (int tick = 1; tick <= ticks && game.screen == Screen::Playing; ++tick) {
        const TickInput input = busyInput(tick);
        game.update(input);
        recorder.add(input, game);
    }
    return recorder.finish();
}

void writeReplays() {
    std::vector<uint8_t> bytes;
    encodeReplay(recordedMatch(3, 900), &bytes);
    for (const char* target : {"replay_file", "replay_drawn"}) {
        put(target, "two-humans-900-ticks", bytes);
    }
    bytes.clear();
    encodeReplay(recordedMatch(4, 200), &bytes);
    put("replay_file", "computers-200-ticks", bytes);
    // Format 4: a short match between two teams, the computers at two levels.
    MatchSettings chosen;
    chosen.lengthTicks = ticksOfMinutes(3);
    chosen.redLevel = Level::Hard;
    chosen.blueLevel = Level::Easy;
    chosen.redTeam = 5;
    chosen.blueTeam = 8;
    bytes.clear();
    encodeReplay(recordedMatch(4, 200, chosen), &bytes);
    put("replay_file", "teams-and-levels-200-ticks", bytes);
    put("replay_file", "version-1.0", fileBytes("tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay"));
}

MatchState midMatch() {
    Game game;
    startMatch(game, 3);
    for (int tick = 1; tick <= 700; ++tick) {
        game.update(busyInput(tick));
    }
    return game;
}

void writeMessages() {
    Game kickoff;
    startMatch(kickoff, 3);
    const MatchState played = midMatch();
    put("protocol_message", "hello", helloMessage(kProtocolVersion, rulesDigest(), true));
    put("protocol_message", "refuse", refuseMessage(kProtocolVersion, rulesDigest()));
    put("protocol_message", "welcome", welcomeMessage(played, true));
    std::vector<SideInput> inputs;
    for (int tick = 40; tick < 48; ++tick) {
        inputs.push_back(onlineScriptInput(true, tick));
    }
    put("protocol_message", "inputs", inputsMessage(47, -2, 44, 40, inputs));
    put("protocol_message", "checksum", checksumMessage(66, stateChecksum(played)));
    put("protocol_message", "leave", leaveMessage(LeaveReason::OutOfStep, 99));
    put("protocol_message", "replay-over", replayOverMessage(1356, true));
    put("welcome_drawn", "kickoff", welcomeMessage(kickoff, true));
    put("welcome_drawn", "mid-match", welcomeMessage(played, true));
}

// Two ends in memory: what one sends arrives at the other in the next frame, and is noted with that frame.
class PairLink : public MatchLink {
public:
    PairLink* other = nullptr;
    int frame = 0;
    OnlineScript heard;
    std::vector<Bytes> inbox;
    void service(int) override {}
    void flush() override {}
    void close() override {}
    LinkState state() const override { return LinkState::Connected; }
    const std::string& closeReason() const override { return reason_; }
    uint16_t port() const override { return kDefaultPort; }
    uint64_t sentBytes() const override { return 0; }
    uint64_t receivedBytes() const override { return 0; }
    void send(const Bytes& message, Delivery) override {
        other->heard.datagrams.push_back({frame + 1, message});
        other->pending_.push_back(message);
    }
    bool receive(Bytes* message) override {
        if (inbox.empty()) {
            return false;
        }
        *message = inbox.front();
        inbox.erase(inbox.begin());
        return true;
    }
    bool open() const override { return true; }
    void nextFrame() {
        ++frame;
        inbox.insert(inbox.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

private:
    std::vector<Bytes> pending_;
    const std::string reason_ = "left";
};

// What each side of a recorded online match heard from the other.
struct RecordedMatch {
    OnlineScript host;
    OnlineScript guest;
};

// The instant replays of a recorded match: none, watched to the end on both sides, or each skipped by
// the host's player as it starts.
enum class RecordedReplays { Off, Watched, HostSkips };

// Both sides of an online match of `frames` frames over a link of one frame.
RecordedMatch recordOnlineMatch(int frames, RecordedReplays shown = RecordedReplays::Off) {
    const bool replays = shown != RecordedReplays::Off;
    const bool hostSkips = shown == RecordedReplays::HostSkips;
    auto hostLink = std::make_unique<PairLink>();
    auto guestLink = std::make_unique<PairLink>();
    PairLink* const host = hostLink.get();
    PairLink* const guest = guestLink.get();
    host->other = guest;
    guest->other = host;
    host->heard.host = true;
    host->heard.delay = guest->heard.delay = 2;
    host->heard.instantReplays = guest->heard.instantReplays = replays;
    host->heard.skipsReplays = hostSkips;
    int64_t now = 0;
    const auto clock = [&now] { return now; };
    OnlineOptions hostOptions;
    hostOptions.host = true;
    hostOptions.delay = 2;
    hostOptions.instantReplays = replays;
    OnlineOptions guestOptions = hostOptions;
    guestOptions.host = false;
    Game hostGame;
    Game guestGame;
    OnlineMatch hostMatch(hostOptions, hostGame, std::move(hostLink), HostServices{}, clock);
    OnlineMatch guestMatch(guestOptions, guestGame, std::move(guestLink), HostServices{}, clock);
    ScriptedReplays hostReplays;
    ScriptedReplays guestReplays;
    for (int frame = 0; frame < frames; ++frame) {
        if (replays) {
            hostReplays.turn(hostMatch.session(), hostSkips);
            guestReplays.turn(guestMatch.session(), false);
        }
        hostMatch.frame([](int tick) { return onlineScriptInput(true, tick); });
        guestMatch.frame([](int tick) { return onlineScriptInput(false, tick); });
        host->nextFrame();
        guest->nextFrame();
        now += kTickMilliseconds;
    }
    hostMatch.leave();
    guestMatch.leave();
    return {host->heard, guest->heard};
}

// The scripted inputs score at about frame 1550, the banner ends 66 frames later, and the replay, when
// watched, some 190 frames after that.
constexpr int kGoalReplayFrames = 1900;

void writeOnlineMatches() {
    const RecordedMatch plain = recordOnlineMatch(400);
    put("online_session", "host-400-frames", writeOnlineScript(plain.host));
    put("online_session", "guest-400-frames", writeOnlineScript(plain.guest));
    // A goal, the hold, its instant replay watched to the end on both sides (each waits for the other's
    // word, then catches up) or skipped by one, and the play after it.
    const RecordedMatch watched = recordOnlineMatch(kGoalReplayFrames, RecordedReplays::Watched);
    put("online_session", "host-goal-replay-watched", writeOnlineScript(watched.host));
    put("online_session", "guest-goal-replay-watched", writeOnlineScript(watched.guest));
    const RecordedMatch skipped = recordOnlineMatch(kGoalReplayFrames, RecordedReplays::HostSkips);
    put("online_session", "host-goal-replay-skipped-here", writeOnlineScript(skipped.host));
    put("online_session", "guest-goal-replay-skipped-there", writeOnlineScript(skipped.guest));
}

// The arguments as the command-line target reads them: each ended by a zero byte.
std::string arguments(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += arg + '\0';
    }
    return text;
}

void writeTexts() {
    put("discovery_datagram", "question", discoveryQuestion());
    put("discovery_datagram", "answer", discoveryAnswer("living-room", 30305, false));
    putText("address", "name-and-port", "example.org:30305");
    putText("address", "bracketed", "[fe80::1]:4000");
    putText("address", "plain-ipv6", "fe80::1");
    putText("clip_times", "both", std::string("\x00\x00\x50\x46", 4) + "14:30\n12:05");
    putText("clip_times", "from-only", std::string("\x10\x00\x00\x10", 4) + "0:30");
    putText("command_line", "scale-and-sound", arguments({"--scale", "1.5", "--sound", "off"}));
    putText("command_line", "join", arguments({"--join", "example.org:4000", "--delay", "3"}));
    putText("command_line", "export", arguments({"--replay", "m.kickabout-replay", "--export", "m.mp4", "--from", "5:00"}));
    putText("settings_file", "everything",
            "[display]\nscale = 1.5\nfullscreen = no\n[sound]\nsound = on\nvolume = 200\n[online]\nport_mapping = off\n"
            "port = 4000\ndelay = 3\nrecent_addresses = example.org:30305 [::1]:4000\n[red]\npass = SPACE\n"
            "[blue]\nup = W\nswitch = LSHIFT TILDE\n[joystick]\npass = 2\nshoot = 0\nswitch = 1\n");
}

void writeDataFiles() {
    for (const char* name : {"ball.bmp", "RedFlag.bmp", "shadow0.bmp", "b0.bmp"}) {
        std::vector<uint8_t> bytes{0};
        const std::vector<uint8_t> file = fileBytes(std::string("data/") + name);
        bytes.insert(bytes.end(), file.begin(), file.end());
        put("data_files", name, bytes);
    }
    for (const char* name : {"sound1.wav", "sound2.wav"}) {
        std::vector<uint8_t> bytes{1};
        const std::vector<uint8_t> file = fileBytes(std::string("data/") + name);
        bytes.insert(bytes.end(), file.begin(), file.end());
        put("data_files", name, bytes);
    }
}

// A state with the red keeper far below the pitch: a finite number the state's check once let through,
// which the drawing then turned into an int beyond any.
MatchState withFarKeeper(MatchState state) {
    state.redKeeper.pos.y = 1e200;
    return state;
}

void writeRegressions() {
    Replay replay = recordedMatch(3, 60);
    replay.start = withFarKeeper(replay.start);
    std::vector<uint8_t> bytes;
    encodeReplay(replay, &bytes);
    put("replay_drawn", "regression-far-keeper", bytes);
    put("welcome_drawn", "regression-far-keeper", welcomeMessage(withFarKeeper(midMatch()), true));
    // A sound recorded at a negative rate: the mix once stepped backwards out of its samples.
    std::vector<uint8_t> sound{1};
    const std::vector<uint8_t> file = fileBytes("data/sound1.wav");
    sound.insert(sound.end(), file.begin(), file.end());
    static constexpr size_t kRateAt = 1 + 24;
    sound[kRateAt + 3] = 0x80;
    put("data_files", "regression-negative-rate.wav", sound);
    // The library's configuration reader spun for ever on this character.
    putText("settings_file", "regression-six-byte-character", "\xFD\xBF\xBF\xBF\xBF\xBF");
    // Written back once with six significant digits.
    putText("settings_file", "regression-seven-digit-scale", "[display]\nscale = 1.2345678\n");
    // Accepted, then written back longer than the reader took.
    putText("address", "regression-longest-bracketed", "[fe80::" + std::string(247, 'a') + "]");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kickabout-fuzz-seeds CORPUS-FOLDER (from the repository root)\n");
        return 2;
    }
    root = argv[1];
    mkdir(root.c_str(), 0755);
    writeReplays();
    writeMessages();
    writeOnlineMatches();
    writeTexts();
    writeDataFiles();
    writeRegressions();
    return 0;
}
