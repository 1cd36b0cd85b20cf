// ReplayFile: the layout of a replay file, its run-length coded inputs, and writing it atomically.
#include "replay/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/Folders.h"
#include "files/WholeFile.h"
#include "files/ByteCodec.h"
#include "match/Reach.h"

// Turns a recorded match into the bytes of a replay file and back, refusing bytes that do not
// describe a match. Writing builds the whole file in memory, header, start state, checksums and
// run-length coded inputs, and hands it over in one piece. Reading opens the path with care, loads
// the bytes and takes the sections in the order they were written, one reader moving on from each
// to the next. The format number read first decides which later fields exist, so the writer and
// the decoders must change together. A header can also be read alone from the first bytes of a
// file, with the same checks. Failures come back as false with a message in the caller's string.
static constexpr char kMagic[8] = {'K', 'I', 'C', 'K', 'R', 'P', 'L', 'Y'};
// encodeReplay cuts the version text to this, which also lets its length fit the single byte it is
// written in.
static constexpr size_t kLongestVersionText = 32;
// The longest match with a new input and a new pointer position every tick takes under 15 MB.
static constexpr size_t kLargestFile = size_t{16} << 20;
// Magic, format, version (a reader takes up to 255 bytes of it), rules digest, menu item, ticks, the
// two scores, the settings and the start state's size.
static constexpr size_t kSettingsSize = 4 + 1 + 1 + 1 + 1;
// With a version of 255 bytes this comes to 8 + 2 + 1 + 255 + 8 + 1 + 4 + 4 + 4 + 8 + 4 = 299
// bytes. A field added to the header must be added here too, or readReplayHeader would find long
// headers cut short.
static constexpr size_t kLongestHeader = sizeof kMagic + 2 + 1 + 255 + 8 + 1 + 4 + 4 + 4 + kSettingsSize + 4;
static constexpr char kEmpty[] = "the file is empty";
static constexpr int kLargestScore = kMaxReplayTicks;
// Format 1, version 1.0's, kept the pointer in frame pixels and the state in its own layout.
static constexpr uint32_t kVersion10Format = 1;
// Format 2 had no settings: its matches had the designed ones. Format 3 had no teams: the designed pair.
static constexpr uint32_t kDesignedSettingsFormat = 2;
static constexpr uint32_t kDesignedTeamsFormat = 3;

// The oldest format that holds the settings.
static uint32_t formatFor(const MatchSettings& settings) {
    // decodeHeader reads no settings from this format, so they may be left out only when they
    // equal the defaults.
    if (settings == MatchSettings()) {
        return kDesignedSettingsFormat;
    }
    // Format 3 has no team bytes and decodeSettings fills in the designed pair for it, so any
    // other pair needs the newest format.
    return isDesignedPair(settings.redTeam, settings.blueTeam) ? kDesignedTeamsFormat : kReplayFormatVersion;
}

// An input as a word of bits. The menu's arrows are kept as "differs from red's arrow", which the keys
// never do; Escape has no bit, since it ends play. A run's change word also says whether the pointer moved.
enum InputBit {
    // These positions are part of the file format: red has bits 0 to 6, blue 7 to 13, the menu and
    // mouse 14 to 18 and the pointer flag 19. A bit put in between would change the meaning of
    // files already written.
    RedUp, RedDown, RedLeft, RedRight, RedPass, RedShoot, RedSwitch,
    BlueUp, BlueDown, BlueLeft, BlueRight, BluePass, BlueShoot, BlueSwitch,
    MenuUpDiffers, MenuDownDiffers, MenuEnter, MouseLeft, MouseRight,
    PointerFollows,
    kInputBits
};
// With 20 bits in use this is 2^20 - 1; decodeInputs refuses a change word with a bit outside it.
static constexpr uint32_t kKnownBits = (1u << kInputBits) - 1;
static constexpr uint32_t kPointerBit = 1u << PointerFollows;

static uint32_t bit(bool value, InputBit which) {
    return value ? 1u << which : 0u;
}

// Each side has seven bits, so the value of sideInputBits must stay within seven or red's would
// run into blue's.
static uint32_t sideBits(const SideInput& side, InputBit first) {
    return sideInputBits(side) << first;
}

// For red the shifted word still carries blue's bits and those above, so this relies on
// sideInputOf looking at the lowest seven alone.
static SideInput sideOf(uint32_t bits, InputBit first) {
    return sideInputOf(bits >> first);
}

// Leaves the pointer flag clear, as it belongs to a change between two runs and not to an input;
// encodeInputs adds it.
static uint32_t inputBits(const TickInput& input) {
    return sideBits(input.red, RedUp) | sideBits(input.blue, BlueUp) |
           bit(input.menuUp != input.red.up, MenuUpDiffers) | bit(input.menuDown != input.red.down, MenuDownDiffers) |
           bit(input.menuEnter, MenuEnter) | bit(input.mouseLeft, MouseLeft) | bit(input.mouseRight, MouseRight);
}

// The reverse of inputBits. Red's side must be unpacked before the menu arrows, which are stored
// relative to it: with red's up held and the "differs" bit set, menuUp comes out false.
static TickInput inputOf(uint32_t bits, double pointerX, double pointerY) {
    const auto held = [&](InputBit which) { return (bits >> which & 1u) != 0; };
    TickInput input;
    input.red = sideOf(bits, RedUp);
    input.blue = sideOf(bits, BlueUp);
    input.menuUp = input.red.up != held(MenuUpDiffers);
    input.menuDown = input.red.down != held(MenuDownDiffers);
    input.menuEnter = held(MenuEnter);
    input.mouseLeft = held(MouseLeft);
    input.mouseRight = held(MouseRight);
    input.pointerX = pointerX;
    input.pointerY = pointerY;
    return input;
}

// Each run of equal inputs: the change word from the run before (the first from no input held),
// the pointer if it moved, then the run's length.
static void encodeInputs(const std::vector<TickInput>& inputs, std::vector<uint8_t>* out) {
    ByteWriter writer(out);
    // decodeInputs starts from the same default input, pointer included, so a first run with the
    // pointer still there stores no position.
    TickInput previous;
    size_t at = 0;
    while (at < inputs.size()) {
        size_t end = at + 1;
        while (end < inputs.size() && inputs[end] == inputs[at]) {
            ++end;
        }
        const TickInput& input = inputs[at];
        const bool moved = input.pointerX != previous.pointerX || input.pointerY != previous.pointerY;
        // XOR leaves a bit set for each key that changed, and applying the same word again undoes
        // it. Five idle ticks, three with the left mouse button held (bit 17) and two idle ones,
        // the pointer still, become the pairs 0, 5 then 131072, 3 then 131072, 2.
        writer.varint((inputBits(input) ^ inputBits(previous)) | (moved ? kPointerBit : 0u));
        if (moved) {
            writer.real(input.pointerX);
            writer.real(input.pointerY);
        }
        writer.varint(static_cast<uint32_t>(end - at));
        previous = input;
        at = end;
    }
}

// The pointer of a run: a point on the pitch, or in format 1 a frame pixel.
static bool readPointer(ByteReader& reader, uint32_t format, double* x, double* y) {
    // Format 1 stored whole pixels as signed varints. They are passed on as they are; replayInput
    // turns them into pitch positions later, since that needs the camera of the tick.
    if (format == kVersion10Format) {
        int pixelX = 0;
        int pixelY = 0;
        const bool read = reader.signedVarint(&pixelX) && reader.signedVarint(&pixelY);
        *x = pixelX;
        *y = pixelY;
        return read;
    }
    // Each coordinate is read against the bound kPointerReach.
    return reader.real(kPointerReach, x) && reader.real(kPointerReach, y);
}

// Rebuilds the inputs run by run, each from the one before, until the reader is used up. The
// reader must cover the input section alone, since its end is what ends the loop. On failure the
// inputs decoded so far stay in the vector.
static bool decodeInputs(ByteReader reader, uint32_t format, size_t ticks, std::vector<TickInput>* inputs,
                         std::string* problem) {
    static const char kDamaged[] = "the compressed inputs are damaged";
    TickInput previous;
    while (reader.left() > 0) {
        uint32_t change;
        uint32_t count;
        // A change of 0 can only open the match, with nothing held and the pointer unmoved. Later
        // on it would mean two equal runs side by side, which encodeInputs would have joined into
        // one.
        if (!reader.varint(&change) || (change & ~kKnownBits) != 0 || (change == 0 && !inputs->empty())) {
            *problem = kDamaged;
            return false;
        }
        // A run without the pointer flag keeps the position of the run before it.
        double x = previous.pointerX;
        double y = previous.pointerY;
        // A flagged pointer has to have moved, as encodeInputs sets the flag only then.
        if ((change & kPointerBit) != 0 &&
            (!readPointer(reader, format, &x, &y) || (x == previous.pointerX && y == previous.pointerY))) {
            *problem = kDamaged;
            return false;
        }
        if (!reader.varint(&count) || count == 0) {
            *problem = kDamaged;
            return false;
        }
        // Tested before the insert, so a damaged count cannot make the vector grow past the match:
        // with 90 of 100 ticks decoded, a count of 11 is refused. The subtraction cannot wrap,
        // because this same test keeps the size at or below the tick count.
        if (count > ticks - inputs->size()) {
            *problem = "a run of inputs is longer than the match";
            return false;
        }
        // The pointer flag is taken out first, as it says something about the change and is no
        // key.
        previous = inputOf(inputBits(previous) ^ (change & ~kPointerBit), x, y);
        inputs->insert(inputs->end(), count, previous);
    }
    if (inputs->size() != ticks) {
        *problem = "the inputs cover " + std::to_string(inputs->size()) + " of the match's " + std::to_string(ticks) +
                   " ticks";
        return false;
    }
    return true;
}

// Appends the whole file to the buffer. The format is picked from the start state's settings and
// decides which of the fields below are written; the order and widths must match decodeHeader,
// decodeStart, decodeChecksums and decodeReplay.
void encodeReplay(const Replay& replay, std::vector<uint8_t>* out) {
    ByteWriter writer(out);
    const MatchSettings& settings = replay.start.world.settings;
    const uint32_t format = formatFor(settings);
    writer.bytes(reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic);
    writer.fixed(format, 2);
    const std::string version = replay.gameVersion.substr(0, kLongestVersionText);
    writer.fixed(version.size(), 1);
    writer.bytes(reinterpret_cast<const uint8_t*>(version.data()), version.size());
    writer.fixed(replay.rulesDigest, 8);
    writer.fixed(static_cast<uint64_t>(replay.menuItem), 1);
    writer.fixed(replay.inputs.size(), 4);
    writer.fixed(static_cast<uint32_t>(replay.redScore), 4);
    writer.fixed(static_cast<uint32_t>(replay.blueScore), 4);
    // Both tests compare against the last format without the field, so a newer format keeps the
    // fields of those before it.
    if (format > kDesignedSettingsFormat) {
        writer.fixed(static_cast<uint32_t>(settings.lengthTicks), 4);
        writer.fixed(static_cast<uint64_t>(settings.redLevel), 1);
        writer.fixed(static_cast<uint64_t>(settings.blueLevel), 1);
    }
    if (format > kDesignedTeamsFormat) {
        writer.fixed(static_cast<uint64_t>(settings.redTeam), 1);
        writer.fixed(static_cast<uint64_t>(settings.blueTeam), 1);
    }
    // The state and the inputs are encoded into buffers of their own, because their sizes go in
    // front of them.
    std::vector<uint8_t> state;
    encodeState(replay.start, &state);
    writer.fixed(state.size(), 4);
    writer.bytes(state.data(), state.size());
    writer.fixed(replay.checksums.size(), 4);
    for (const auto& [tick, sum] : replay.checksums) {
        writer.fixed(static_cast<uint32_t>(tick), 4);
        writer.fixed(sum, 8);
    }
    std::vector<uint8_t> inputs;
    encodeInputs(replay.inputs, &inputs);
    writer.fixed(inputs.size(), 4);
    writer.bytes(inputs.data(), inputs.size());
}

// Format 3's settings: the length in ticks and each side's level; then from format 4 each side's team.
static bool decodeSettings(ByteReader& reader, uint32_t format, MatchSettings* settings, std::string* problem) {
    uint32_t length;
    uint32_t red;
    uint32_t blue;
    // These stand when the format has no team bytes.
    uint32_t redTeam = kDesignedRedTeam;
    uint32_t blueTeam = kDesignedBlueTeam;
    if (!reader.number(4, &length) || !reader.number(1, &red) || !reader.number(1, &blue) ||
        (format > kDesignedTeamsFormat && (!reader.number(1, &redTeam) || !reader.number(1, &blueTeam)))) {
        *problem = "the file is cut short";
        return false;
    }
    static const char kUnlike[] = "its match settings are not ones a match can have";
    const uint32_t lastLevel = static_cast<uint32_t>(Level::Hard);
    // Checked as plain numbers before the casts, so that no Level outside the enumeration is made.
    if (red > lastLevel || blue > lastLevel) {
        *problem = kUnlike;
        return false;
    }
    // Cut to one tick over the longest match, so a length such as 4000000000 stays too long
    // instead of turning into a negative int in the cast.
    settings->lengthTicks = static_cast<int>(std::min<uint32_t>(length, kLongestMatchTicks + 1));
    settings->redLevel = static_cast<Level>(red);
    settings->blueLevel = static_cast<Level>(blue);
    settings->redTeam = static_cast<int>(redTeam);
    settings->blueTeam = static_cast<int>(blueTeam);
    if (!isPlausibleSettings(*settings)) {
        *problem = kUnlike;
        return false;
    }
    return true;
}

// The header up to the start state: magic, format, versions, menu item, tick count, scores, settings.
static bool decodeHeader(ByteReader& reader, ReplayHeader* header, std::string* problem) {
    uint32_t& format = header->format;
    const uint8_t* magic;
    // The take comes first, so a file shorter than the magic word is refused without comparing
    // bytes it does not have.
    if (!reader.take(sizeof kMagic, &magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        *problem = "not a replay file (no magic word)";
        return false;
    }
    uint32_t versionLength;
    const uint8_t* version;
    if (!reader.number(2, &format) || !reader.number(1, &versionLength) || !reader.take(versionLength, &version)) {
        *problem = "the file is cut short";
        return false;
    }
    if (format > static_cast<uint32_t>(kReplayFormatVersion) || format == 0) {
        *problem = "format version " + std::to_string(format) + " is newer than this game reads (" +
                   std::to_string(kReplayFormatVersion) + ")";
        return false;
    }
    header->gameVersion.assign(reinterpret_cast<const char*>(version), versionLength);
    header->version10 = format == kVersion10Format;
    // Takes printable ASCII only, which keeps control characters out of whatever shows the
    // version. A byte above 127 fails either way: it is below the space where char is signed and
    // above the tilde where it is not.
    for (const char c : header->gameVersion) {
        if (c < ' ' || c > '~') {
            *problem = "the game version is not text";
            return false;
        }
    }
    uint32_t item;
    uint32_t ticks;
    uint32_t red;
    uint32_t blue;
    if (!reader.fixed(8, &header->rulesDigest) || !reader.number(1, &item) || !reader.number(4, &ticks) ||
        !reader.number(4, &red) || !reader.number(4, &blue)) {
        *problem = "the file is cut short";
        return false;
    }
    // The quit item itself is refused too, since the upper bound is exclusive.
    if (item < static_cast<uint32_t>(kFirstMenuItem) || item >= static_cast<uint32_t>(kQuitMenuItem)) {
        *problem = "menu item " + std::to_string(item) + " does not start a match";
        return false;
    }
    // This bound also limits the memory that decodeInputs can be made to fill.
    if (ticks > static_cast<uint32_t>(kMaxReplayTicks)) {
        *problem = std::to_string(ticks) + " ticks is more than a match can have";
        return false;
    }
    if (red > static_cast<uint32_t>(kLargestScore) || blue > static_cast<uint32_t>(kLargestScore)) {
        *problem = "the final score is more than a match can have";
        return false;
    }
    header->menuItem = static_cast<int>(item);
    header->ticks = static_cast<int>(ticks);
    header->redScore = static_cast<int>(red);
    header->blueScore = static_cast<int>(blue);
    // Formats 1 and 2 end their header here and leave the settings as the caller's header had
    // them.
    return format <= kDesignedSettingsFormat || decodeSettings(reader, format, &header->settings, problem);
}

// The start state's size, which must be this build's.
static bool decodeStateSize(ByteReader& reader, bool version10, std::string* problem) {
    uint32_t size;
    if (!reader.number(4, &size)) {
        *problem = "the file is cut short";
        return false;
    }
    const size_t expected = version10 ? version10StateSize() : encodedStateSize();
    // The state is stored as one block whose layout belongs to the build, so a different size
    // means it cannot be read. Checking it apart from the state lets readReplayHeader turn such a
    // file down from its first bytes.
    if (size != expected) {
        *problem = "its start state has " + std::to_string(size) + " bytes, this build's has " +
                   std::to_string(expected) + " (another build of the rules)";
        return false;
    }
    return true;
}

// Expects the match's settings to be in the replay's start state already, as decodeReplay puts
// them there first.
static bool decodeStart(ByteReader& reader, Replay* replay, std::string* problem) {
    const uint8_t* bytes;
    const size_t size = replay->version10 ? version10StateSize() : encodedStateSize();
    if (!decodeStateSize(reader, replay->version10, problem)) {
        return false;
    }
    // The size in the file was just found equal to this one, so either can be used for the take.
    if (!reader.take(size, &bytes)) {
        *problem = "the file is cut short";
        return false;
    }
    std::string wrong;
    const bool decoded = replay->version10 ? decodeVersion10State(bytes, size, &replay->start, &wrong)
                                           : decodeState(bytes, size, &replay->start, &wrong);
    if (!decoded) {
        *problem = "its start state is not one a match can be in: " + wrong;
        return false;
    }
    // A well-formed state of the menu or a result screen would decode, but play ticks cannot
    // follow from it.
    if (replay->start.screen != Screen::Playing) {
        *problem = "its start state is not in play";
        return false;
    }
    return true;
}

// Ascending ticks within the match, the last one at its last tick.
static bool decodeChecksums(ByteReader& reader, uint32_t ticks, Replay* replay, std::string* problem) {
    uint32_t count;
    if (!reader.number(4, &count)) {
        *problem = "the file is cut short";
        return false;
    }
    // A match of no ticks must have no checksums and any other at least one. There can be no more
    // than one a tick, which also bounds the loop.
    if (count > ticks || (ticks > 0 && count == 0)) {
        *problem = std::to_string(count) + " checksums do not fit " + std::to_string(ticks) + " ticks";
        return false;
    }
    int previous = 0;
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t tick;
        uint64_t sum;
        if (!reader.number(4, &tick) || !reader.fixed(8, &sum)) {
            *problem = "the file is cut short";
            return false;
        }
        // Starting from 0 refuses tick 0, the start state, which has no checksum. For a match of
        // 700 ticks 300, 600, 700 passes, while 300, 600 fails because its last entry is not at
        // tick 700.
        if (tick <= static_cast<uint32_t>(previous) || tick > ticks || (k + 1 == count && tick != ticks)) {
            *problem = "checksum " + std::to_string(k + 1) + " is at tick " + std::to_string(tick) +
                       ", out of order or outside the match";
            return false;
        }
        previous = static_cast<int>(tick);
        replay->checksums.emplace_back(previous, sum);
    }
    return true;
}

// Clears the replay, then fills it section by section. When it returns false the replay holds
// whatever was read up to then and must not be played.
bool decodeReplay(const uint8_t* bytes, size_t size, Replay* replay, std::string* problem) {
    *replay = Replay();
    if (size == 0) {
        *problem = kEmpty;
        return false;
    }
    ByteReader reader(bytes, size);
    ReplayHeader header;
    if (!decodeHeader(reader, &header, problem)) {
        return false;
    }
    replay->gameVersion = header.gameVersion;
    replay->version10 = header.version10;
    replay->rulesDigest = header.rulesDigest;
    replay->menuItem = header.menuItem;
    replay->redScore = header.redScore;
    replay->blueScore = header.blueScore;
    // The start state is checked against its match's settings.
    replay->start.world.settings = header.settings;
    const uint32_t ticks = static_cast<uint32_t>(header.ticks);
    // The order is that of the file, as both move the same reader on. A version 1.0 replay has its
    // checksums read and checked as well, because the inputs lie behind them.
    if (!decodeStart(reader, replay, problem) || !decodeChecksums(reader, ticks, replay, problem)) {
        return false;
    }
    if (replay->version10) {
        // Its checksums are of version 1.0's state layout, which this build cannot compute.
        replay->checksums.clear();
    }
    uint32_t inputSize;
    const uint8_t* inputs;
    if (!reader.number(4, &inputSize) || !reader.take(inputSize, &inputs)) {
        *problem = "the file is cut short";
        return false;
    }
    // The inputs are the last section, so their size has to reach exactly to the end of the file.
    if (reader.left() != 0) {
        *problem = std::to_string(reader.left()) + " bytes follow the end of the replay";
        return false;
    }
    // A reader of its own confines the decoding to the input section.
    return decodeInputs(ByteReader(inputs, inputSize), header.format, ticks, &replay->inputs, problem);
}

static std::string tooLarge() {
    return "too large to be a replay (over " + std::to_string(kLargestFile >> 20) + " MB)";
}

// Encodes everything before the path is touched. The result of writeWholeFile is 0 or an error
// number, which goes into the message.
bool writeReplayFile(const std::string& path, const Replay& replay, std::string* error) {
    std::vector<uint8_t> bytes;
    encodeReplay(replay, &bytes);
    const int cause = writeWholeFile(path, bytes);
    if (cause != 0) {
        *error = path + ": cannot write: " + std::strerror(cause);
        return false;
    }
    return true;
}

// Up to `size` bytes from the start of the file; the count read, or -1 with errno set.
static ssize_t readUpTo(int fd, uint8_t* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Opens a regular file of replay size to read; a pipe or a device of that name is refused without
// opening it, and what it opened is looked at again, so that nothing swapped in meanwhile makes it wait.
static int openReplay(const std::string& path, std::string* problem) {
    struct stat info;
    // Gives the reason a path is refused, or null for a regular file. It is asked twice, about the
    // path before opening and about the descriptor after.
    const auto refused = [&](const struct stat& seen) -> const char* {
        if (S_ISDIR(seen.st_mode)) {
            return "a folder, not a replay";
        }
        return S_ISREG(seen.st_mode) ? nullptr : "not a file but a pipe or a device";
    };
    // stat follows symbolic links, so a link to a regular file is accepted and judged by what it
    // points to.
    if (::stat(path.c_str(), &info) != 0) {
        *problem = std::string("cannot open: ") + std::strerror(errno);
        return -1;
    }
    if (refused(info) != nullptr) {
        *problem = refused(info);
        return -1;
    }
    // O_NONBLOCK matters when a pipe has taken the file's place since the stat: a plain open would
    // wait for a writer. O_CLOEXEC keeps the descriptor from programs started meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *problem = std::string("cannot open: ") + std::strerror(errno);
        return -1;
    }
    const char* wrong = nullptr;
    std::string why;
    // From here the file is open, so the reasons are gathered in one string and a single exit
    // closes it. The error text is made before that close, which may change errno.
    if (::fstat(fd, &info) != 0) {
        why = std::string("cannot read: ") + std::strerror(errno);
    } else if ((wrong = refused(info)) != nullptr) {
        why = wrong;
    } else if (static_cast<unsigned long long>(info.st_size) > kLargestFile) {
        why = tooLarge();
    }
    if (!why.empty()) {
        ::close(fd);
        *problem = why;
        return -1;
    }
    return fd;
}

// Up to `*size` bytes from the start of the replay file; `*size` becomes the count read.
static bool readReplayBytes(const std::string& path, uint8_t* bytes, size_t* size, std::string* problem) {
    const int fd = openReplay(path, problem);
    if (fd < 0) {
        return false;
    }
    const ssize_t got = readUpTo(fd, bytes, *size);
    // Kept before the close, which may overwrite errno; it has a meaning only if the read failed.
    const int cause = errno;
    ::close(fd);
    if (got < 0) {
        *problem = std::string("cannot read: ") + std::strerror(cause);
        return false;
    }
    *size = static_cast<size_t>(got);
    return true;
}

// The whole file, read up to one byte past the largest replay, to see one that grew past it since it was
// looked at; false with errno set when a read fails.
static bool readWhole(int fd, std::vector<uint8_t>* bytes) {
    uint8_t chunk[65536];
    // A file of exactly 16 MB fills 256 chunks, and one more read then finds its end. A larger one
    // stops with the vector over the limit, by at most one chunk, and readReplayFile refuses it.
    while (bytes->size() <= kLargestFile) {
        const ssize_t n = readUpTo(fd, chunk, sizeof chunk);
        if (n < 0) {
            return false;
        }
        bytes->insert(bytes->end(), chunk, chunk + n);
        if (static_cast<size_t>(n) < sizeof chunk) {
            break;
        }
    }
    return true;
}

// Puts the path in front of each message, unlike readReplayHeader, which passes on the bare
// problem.
bool readReplayFile(const std::string& path, Replay* replay, std::string* error) {
    std::string problem;
    const int fd = openReplay(path, &problem);
    if (fd < 0) {
        *error = path + ": " + problem;
        return false;
    }
    std::vector<uint8_t> bytes;
    const bool read = readWhole(fd, &bytes);
    const int cause = errno;
    ::close(fd);
    if (!read) {
        *error = path + ": cannot read: " + std::strerror(cause);
        return false;
    }
    // openReplay has checked the size already, but the file may have grown between that and the
    // last read.
    if (bytes.size() > kLargestFile) {
        *error = path + ": " + tooLarge();
        return false;
    }
    if (!decodeReplay(bytes.data(), bytes.size(), replay, &problem)) {
        *error = path + ": " + problem;
        return false;
    }
    return true;
}

// Reads no more than the longest header can take, so the cost does not depend on the match's
// length. Success means that the header and the size of the start state fit this build; the state,
// checksums and inputs behind them are not looked at.
bool readReplayHeader(const std::string& path, ReplayHeader* header, std::string* problem) {
    *header = ReplayHeader();
    uint8_t bytes[kLongestHeader];
    size_t size = sizeof bytes;
    if (!readReplayBytes(path, bytes, &size, problem)) {
        return false;
    }
    if (size == 0) {
        *problem = kEmpty;
        return false;
    }
    ByteReader reader(bytes, size);
    return decodeHeader(reader, header, problem) && decodeStateSize(reader, header->version10, problem);
}
