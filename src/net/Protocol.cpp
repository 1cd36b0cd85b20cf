// Protocol: little-endian layouts of the messages, written and read field by field with every size checked.
#include "net/Protocol.h"

#include <algorithm>
#include <cstring>

#include "files/ByteCodec.h"

// Every Hello and Refuse starts with these bytes after the type, so a stray datagram is told apart.
static constexpr uint8_t kMagic[4] = {'K', 'I', 'C', 'K'};
// The first protocol whose hello says whether the guest shows instant replays.
static constexpr uint16_t kFirstReplaysVersion = 4;

namespace {

// A message: its type, then its fields.
class Writer {
public:
    // fields_ appends into bytes_ of the same object, so each function below keeps its Writer as a
    // local and hands on only the bytes. The type byte goes in here, so every message has it
    // first.
    explicit Writer(MessageType type) : fields_(&bytes_) { fields_.u8(static_cast<uint8_t>(type)); }
    ByteWriter* operator->() { return &fields_; }
    // Moves the buffer out, so it comes last: nothing may be written through this Writer
    // afterwards.
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
    ByteWriter fields_;
};

}  // namespace

// Hello and Refuse share this layout: type 1, magic 4, version 2 and rules 8 make 15 bytes.
static Bytes versionMessage(MessageType type, uint16_t version, uint64_t rules) {
    Writer w(type);
    w->bytes(kMagic, sizeof kMagic);
    w->u16(version);
    w->u64(rules);
    return w.take();
}

// The hello: the version's fields, then, from protocol 4 on, whether the guest shows instant replays.
Bytes helloMessage(uint16_t version, uint64_t rules, bool instantReplays) {
    Bytes bytes = versionMessage(MessageType::Hello, version, rules);
    // The version passed in decides the layout, not this build's own: a hello of version 3 stays
    // at 15 bytes and one of version 4 has 16. This lets encodeMessage give an older hello back
    // unchanged.
    if (version >= kFirstReplaysVersion) {
        bytes.push_back(instantReplays ? 1 : 0);
    }
    return bytes;
}

Bytes refuseMessage(uint16_t version, uint64_t rules) {
    return versionMessage(MessageType::Refuse, version, rules);
}

// The welcome: the match's settings (length in ticks, red's and blue's levels, red's and blue's teams),
// whether the host shows instant replays, then the state.
Bytes welcomeMessage(const MatchState& start, bool instantReplays) {
    // The state is encoded apart and goes last with no length before it: the reader takes whatever
    // follows the flag as the state, so a new field has to go in front of it.
    Bytes state;
    encodeState(start, &state);
    const MatchSettings& settings = start.world.settings;
    Writer w(MessageType::Welcome);
    w->u32(static_cast<uint32_t>(settings.lengthTicks));
    w->u8(static_cast<uint8_t>(settings.redLevel));
    w->u8(static_cast<uint8_t>(settings.blueLevel));
    w->u8(static_cast<uint8_t>(settings.redTeam));
    w->u8(static_cast<uint8_t>(settings.blueTeam));
    w->u8(instantReplays ? 1 : 0);
    w->bytes(state.data(), state.size());
    return w.take();
}

// The fixed part is 15 bytes, then one byte for each input. The count has a single byte and
// readInputs refuses more than kMaxInputsPerMessage, so the caller has to cut the list, as
// Session::sendInputs does.
Bytes inputsMessage(uint32_t tick, int8_t advantage, uint32_t ack, uint32_t first,
                    const std::vector<SideInput>& inputs) {
    Writer w(MessageType::Inputs);
    w->u32(tick);
    // A negative advantage travels as its two's complement byte: -3 is sent as 253, and readInputs
    // casts it back to -3.
    w->u8(static_cast<uint8_t>(advantage));
    w->u32(ack);
    w->u32(first);
    w->u8(static_cast<uint8_t>(inputs.size()));
    for (const SideInput& input : inputs) {
        w->u8(static_cast<uint8_t>(sideInputBits(input)));  // one byte: the bits of sideInputBits
    }
    return w.take();
}

Bytes checksumMessage(uint32_t tick, uint64_t checksum) {
    Writer w(MessageType::Checksum);
    w->u32(tick);
    w->u64(checksum);
    return w.take();
}

Bytes leaveMessage(LeaveReason reason, uint32_t tick) {
    Writer w(MessageType::Leave);
    w->u8(static_cast<uint8_t>(reason));
    w->u32(tick);
    return w.take();
}

Bytes replayOverMessage(uint32_t tick, bool skipped) {
    Writer w(MessageType::ReplayOver);
    w->u32(tick);
    w->u8(skipped ? 1 : 0);
    return w.take();
}

Bytes encodeMessage(const Message& m) {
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
    // Reached only when the type is none of the enumerators; decodeMessage refuses the empty
    // result as an empty message.
    return Bytes();
}

// Returns false so that a reader can end a chain of checks with "|| fail(...)". It writes through
// `problem` unconditionally, so that pointer must not be null.
static bool fail(std::string* problem, const char* what) {
    *problem = what;
    return false;
}

static bool readVersion(ByteReader& r, Message* m, std::string* problem) {
    // The size is tested first, as memcmp would otherwise read past the end of a short datagram.
    if (r.left() < sizeof kMagic || std::memcmp(r.here(), kMagic, sizeof kMagic) != 0) {
        return fail(problem, "not a Kickabout greeting");
    }
    r.skip(sizeof kMagic);
    if (!r.u16(&m->version) || !r.u64(&m->rules)) {
        return fail(problem, "greeting too short");
    }
    return true;
}

// A yes or no: one byte, 0 or 1.
static bool readFlag(ByteReader& r, bool* flag) {
    uint8_t byte = 0;
    // Values above 1 are refused rather than taken as yes: a 2 read as true would be written back
    // as 1, and the message would no longer come back byte for byte.
    if (!r.u8(&byte) || byte > 1) {
        return false;
    }
    *flag = byte == 1;
    return true;
}

// A hello of protocol 4 on says whether the guest shows instant replays; an older one ends after its
// version, and is still read so that the refusal can name it.
static bool readHello(ByteReader& r, Message* m, std::string* problem) {
    if (!readVersion(r, m, problem)) {
        return false;
    }
    // A caller may decode into the same Message again and again, so the flag is cleared here;
    // otherwise a hello of version 3 would keep the value of an earlier message.
    m->instantReplays = false;
    return m->version < kFirstReplaysVersion || readFlag(r, &m->instantReplays) ||
           fail(problem, "greeting without its instant replays");
}

static bool readInputs(ByteReader& r, Message* m, std::string* problem) {
    uint8_t advantage = 0;
    uint8_t count = 0;
    if (!r.u32(&m->tick) || !r.u8(&advantage) || !r.u32(&m->ack) || !r.u32(&m->first) || !r.u8(&count)) {
        return fail(problem, "inputs too short");
    }
    m->advantage = static_cast<int8_t>(advantage);
    // Each input is one byte, so the bytes left must equal the count exactly. The loop below
    // relies on this and does not check its reads.
    if (count > kMaxInputsPerMessage || r.left() != count) {
        return fail(problem, "inputs of the wrong count");
    }
    // Inputs are numbered from tick 1. An empty list may still carry a `first` of 0, since it
    // names no tick.
    if (m->first == 0 && count > 0) {
        return fail(problem, "inputs before the first tick");
    }
    m->inputs.assign(count, SideInput());
    for (SideInput& input : m->inputs) {
        uint8_t bits = 0;
        r.u8(&bits);
        // Only the lowest kSideInputCount bits have a meaning; a byte with any higher bit set is
        // refused instead of having it dropped.
        if (bits >> kSideInputCount != 0) {
            return fail(problem, "input with unknown bits");
        }
        input = sideInputOf(bits);
    }
    return true;
}

// The settings are checked first, as the state is checked under them.
static bool readWelcome(ByteReader& r, Message* m, std::string* problem) {
    uint32_t length = 0;
    uint8_t red = 0;
    uint8_t blue = 0;
    uint8_t redTeam = 0;
    uint8_t blueTeam = 0;
    if (!r.u32(&length) || !r.u8(&red) || !r.u8(&blue) || !r.u8(&redTeam) || !r.u8(&blueTeam)) {
        return fail(problem, "welcome too short");
    }
    if (!readFlag(r, &m->instantReplays)) {
        return fail(problem, "welcome with a malformed flag");
    }
    const uint8_t lastLevel = static_cast<uint8_t>(Level::Hard);
    MatchSettings& settings = m->start.world.settings;
    // Capped while still unsigned: a length of 4000000000 would not fit an int, and becomes one
    // tick more than the longest match, so it still reads as too long.
    settings.lengthTicks = static_cast<int>(std::min<uint32_t>(length, kLongestMatchTicks + 1));
    // The levels are capped so that the enum holds a real level while the settings are checked.
    settings.redLevel = static_cast<Level>(std::min(red, lastLevel));
    settings.blueLevel = static_cast<Level>(std::min(blue, lastLevel));
    settings.redTeam = redTeam;
    settings.blueTeam = blueTeam;
    // The raw bytes are compared here because the capped levels would hide a bad one: a level byte
    // above Hard has already become Hard in `settings`.
    if (red > lastLevel || blue > lastLevel || !isPlausibleSettings(settings)) {
        return fail(problem, "welcome with settings no match can have");
    }
    // decodeState gets all the remaining bytes and has to judge their number itself: the skip then
    // consumes them, so the trailing bytes check in decodeMessage finds none.
    return decodeState(r.here(), r.left(), &m->start, problem) && r.skip(r.left());
}

static bool readBody(ByteReader& r, Message* m, std::string* problem) {
    switch (m->type) {
        case MessageType::Hello:
            return readHello(r, m, problem);
        case MessageType::Refuse:
            return readVersion(r, m, problem);
        case MessageType::Welcome:
            return readWelcome(r, m, problem);
        case MessageType::Inputs:
            return readInputs(r, m, problem);
        case MessageType::Checksum:
            return (r.u32(&m->tick) && r.u64(&m->checksum)) || fail(problem, "checksum too short");
        case MessageType::Leave: {
            uint8_t reason = 0;
            // The range is checked before the cast below, so Session::takeLeave only meets reasons
            // its switch handles.
            if (!r.u8(&reason) || !r.u32(&m->tick) || reason > kLastLeaveReason) {
                return fail(problem, "malformed leave");
            }
            m->reason = static_cast<LeaveReason>(reason);
            return true;
        }
        case MessageType::ReplayOver:
            // Tick 0 is refused because Session uses 0 in holdTick_ for no hold at all.
            if (!r.u32(&m->tick) || m->tick == 0 || !readFlag(r, &m->skipped)) {
                return fail(problem, "malformed end of an instant replay");
            }
            return true;
    }
    return fail(problem, "unknown message type");
}

// After a false return `message` may be partly overwritten and must not be used. After a true one,
// fields that the type does not carry can still hold values from an earlier decode.
bool decodeMessage(const uint8_t* bytes, size_t size, Message* message, std::string* problem) {
    ByteReader r(bytes, size);
    uint8_t type = 0;
    if (!r.u8(&type)) {
        return fail(problem, "empty message");
    }
    message->type = static_cast<MessageType>(type);
    if (type < static_cast<uint8_t>(MessageType::Hello) || type > kLastMessageType) {
        return fail(problem, "unknown message type");
    }
    if (!readBody(r, message, problem)) {
        return false;
    }
    // The body must use up the datagram: a hello of version 4 with a 17th byte is refused.
    return r.left() == 0 || fail(problem, "trailing bytes");
}
