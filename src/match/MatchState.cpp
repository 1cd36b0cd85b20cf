// MatchState: one walk over the records' fields for checksums, the byte layout and the checks of a decoded state.
#include "match/MatchState.h"

#include <cmath>
#include <cstring>

#include "files/LittleEndian.h"
#include "match/Reach.h"
#include "match/StateFields.h"

// What version 1.0 kept in the state otherwise: the screen as one number, the keyboard's player that was
// the menu arrows' latch on the menu, and besides the pointer in frame pixels, a scratch vector of the
// ball's bounces, the camera and the draw list, which are read past, as the drawing keeps its own.
static constexpr int kVersion10DrawSlots = 25;
// Holds the old fields that have no place of their own in the record. Decoding fills it and then
// uses just the two numbers; the rest is there so that the walk covers the right count of bytes.
struct Version10Extras {
    int screenNumber = 0;
    int keyboardPlayer = -1;
    Vector mouseScreen;
    Vector bounceVel;
    Vector camera;
    int drawOrder[kVersion10DrawSlots] = {};
    float drawDepth[kVersion10DrawSlots] = {};
};

// The order of these visits is the old byte layout, so it must not change. State and Extras may be
// const for counting or writable for reading.
template <class State, class Extras, class Visitor>
static void visitVersion10State(State& s, Extras& extras, Visitor& visit) {
    visit(extras.screenNumber);
    visit(extras.keyboardPlayer);
    visit(s.joystickPlayer);
    visitVector(extras.mouseScreen, visit);
    visitVector(s.prevBallPos, visit);
    visitVector(extras.bounceVel, visit);
    visitVector(extras.camera, visit);
    // Index and depth alternate slot by slot, 8 bytes a slot and 200 in all; two separate loops
    // would read them wrongly.
    for (int k = 0; k < kVersion10DrawSlots; ++k) {
        visit(extras.drawOrder[k]);
        visit(extras.drawDepth[k]);
    }
    // The tail is shared with the present layout, so a field added to visitPitch would also shift
    // what is read from an old state.
    visitPitch(s, visit);
}

// Each field as its little-endian bytes: 4 for int and float, 8 for double, 1 for bool.
template <class Sink>
class FieldBytes {
public:
    explicit FieldBytes(Sink& sink) : sink_(sink) {}
    // Negative numbers go out as two's complement: -1 becomes four bytes of 0xFF.
    void operator()(int value) { put(static_cast<uint32_t>(value), 4); }
    void operator()(float value) {
        uint32_t bits;
        // Copying the bits keeps the exact value, with no rounding. It also means that 0.0 and
        // -0.0, though equal, give different bytes and so different checksums.
        std::memcpy(&bits, &value, sizeof bits);
        put(bits, 4);
    }
    void operator()(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put(bits, 8);
    }
    void operator()(bool value) { put(value ? 1u : 0u, 1); }

private:
    void put(uint64_t bits, int count) {
        putLittleEndian(bits, count, [this](uint8_t b) { sink_.byte(b); });
    }
    Sink& sink_;
};

// 64-bit FNV-1a over the bytes.
struct HashSink {
    uint64_t hash = 14695981039346656037ull;
    void byte(uint8_t b) {
        // Xor before multiply is what makes this FNV-1a; the other order gives another hash. The
        // unsigned product wraps at 64 bits, as the method needs.
        hash ^= b;
        hash *= 1099511628211ull;
    }
};

// Appends to a vector the caller owns and never clears it, so an encoded state can follow bytes
// already there.
struct VectorSink {
    std::vector<uint8_t>* out;
    void byte(uint8_t b) { out->push_back(b); }
};

struct CountSink {
    size_t count = 0;
    void byte(uint8_t) { ++count; }
};

// The settings are not in this walk, so two states that differ in nothing but their settings have
// the same checksum.
uint64_t stateChecksum(const MatchState& state) {
    HashSink sink;
    FieldBytes<HashSink> bytes(sink);
    visitState(state, bytes);
    return sink.hash;
}

void encodeState(const MatchState& state, std::vector<uint8_t>* out) {
    VectorSink sink{out};
    FieldBytes<VectorSink> bytes(sink);
    visitState(state, bytes);
}

size_t encodedStateSize() {
    // Measured once by walking a default state. Any state would do, as a field's width depends on
    // its type and not on its value.
    static const size_t size = [] {
        CountSink sink;
        FieldBytes<CountSink> bytes(sink);
        const MatchState state;
        visitState(state, bytes);
        return sink.count;
    }();
    return size;
}

size_t version10StateSize() {
    static const size_t size = [] {
        CountSink sink;
        FieldBytes<CountSink> bytes(sink);
        const MatchState state;
        const Version10Extras extras;
        visitVersion10State(state, extras, bytes);
        return sink.count;
    }();
    return size;
}

// Reads the fields back in the same order; a bool must be 0 or 1.
class FieldReader {
public:
    // Does not know where the bytes end, so the size must be checked before the walk starts.
    FieldReader(const uint8_t* bytes) : at_(bytes) {}
    void operator()(int& value) { value = static_cast<int>(static_cast<uint32_t>(take(4))); }
    void operator()(float& value) {
        const uint32_t bits = static_cast<uint32_t>(take(4));
        std::memcpy(&value, &bits, sizeof value);
    }
    void operator()(double& value) {
        const uint64_t bits = take(8);
        std::memcpy(&value, &bits, sizeof value);
    }
    void operator()(bool& value) {
        const uint64_t b = take(1);
        // A visitor cannot stop the walk, so a bad byte is remembered here and asked for
        // afterwards. A 2 reads as false and sets the flag for good.
        badBool_ = badBool_ || b > 1;
        value = b == 1;
    }
    bool badBool() const { return badBool_; }

private:
    uint64_t take(int count) {
        const uint64_t bits = getLittleEndian(at_, count);
        at_ += count;
        return bits;
    }
    const uint8_t* at_;
    bool badBool_ = false;
};

// The counterpart of the reader's missing end check: both decoders call it before they touch the
// bytes or the state.
static bool hasSize(size_t size, size_t expected, std::string* problem) {
    if (size != expected) {
        *problem = "the match state has " + std::to_string(size) + " bytes, not " + std::to_string(expected);
        return false;
    }
    return true;
}

static bool isReadWell(const FieldReader& reader, const MatchState& state, std::string* problem) {
    // Asked first, because a bad bool has already become false and would pass the checks that
    // follow.
    if (reader.badBool()) {
        *problem = "a yes-or-no field of the match state is neither 0 nor 1";
        return false;
    }
    return isPlausibleState(state, problem);
}

// A wrong size leaves the state untouched; a later failure leaves it overwritten. The settings
// must be in place beforehand, since the clock is checked against their length.
bool decodeState(const uint8_t* bytes, size_t size, MatchState* state, std::string* problem) {
    if (!hasSize(size, encodedStateSize(), problem)) {
        return false;
    }
    FieldReader reader(bytes);
    visitState(*state, reader);
    return isReadWell(reader, *state, problem);
}

bool decodeVersion10State(const uint8_t* bytes, size_t size, MatchState* state, std::string* problem) {
    if (!hasSize(size, version10StateSize(), problem)) {
        return false;
    }
    FieldReader reader(bytes);
    Version10Extras extras;
    visitVersion10State(*state, extras, reader);
    // Must come between the walk and the checks, as the old walk fills neither the screen, the
    // menu's fields nor the keyboard's player. Number 3 with keyboard player 1 becomes the menu at
    // item 3, arrows released and nobody on the keyboard. For a match screen the menu cursor keeps
    // the value it had.
    if (!setFromNumbers(extras.screenNumber, extras.keyboardPlayer, state)) {
        *problem = "the game state is not one the game has";
        return false;
    }
    return isReadWell(reader, *state, problem);
}

// Finds the first number that is not finite.
struct FiniteCheck {
    // Turns false at the first infinity or NaN and stays so. The empty int and bool overloads let
    // the walk compile.
    bool finite = true;
    void operator()(int) {}
    void operator()(bool) {}
    void operator()(float value) { finite = finite && std::isfinite(value); }
    void operator()(double value) { finite = finite && std::isfinite(value); }
};

static bool inRange(int value, int low, int high) {
    return low <= value && value <= high;
}

// Holds as long as Menu has the lowest value of the enumeration and Quit the highest.
static bool isScreen(Screen screen) {
    return inRange(static_cast<int>(screen), static_cast<int>(Screen::Menu), static_cast<int>(Screen::Quit));
}

static bool isMenuArrows(MenuArrows arrows) {
    return inRange(static_cast<int>(arrows), static_cast<int>(MenuArrows::Unread),
                   static_cast<int>(MenuArrows::Released));
}

static bool isAction(int action) {
    return inRange(action, Standing, Fallen);
}

// Counts and timers stay far inside this, so that a tick's step up or down is always defined.
static constexpr int kCountLimit = 1 << 30;
// The ball's turn in the library's angle units: a whole turn is 256.
static constexpr int kWholeTurn = 256;

// The low end differs by use: 0 for scores and action ticks, -kCountLimit for timers that may run
// below zero.
static bool isCount(int value, int low) {
    return inRange(value, low, kCountLimit);
}

static const char* implausibleCount(const MatchState& s) {
    // The clock may be negative because a level score plays on after time: checkFullTime ends the
    // match only when one side leads. Its top is this match's own length, such as 6000 for three
    // minutes.
    if (!inRange(s.world.matchClock, -kCountLimit, s.world.settings.lengthTicks) || !inRange(s.world.kickoffCountdown, 0, kKickoffTicks)) {
        return "the match clock or the kickoff countdown is out of range";
    }
    if (!isCount(s.world.redScore, 0) || !isCount(s.world.blueScore, 0)) {
        return "a score is out of range";
    }
    if (!inRange(s.world.ballAngle, 0, kWholeTurn - 1)) {
        return "the ball's angle is outside a turn";
    }
    for (const Player& p : s.players) {
        if (!isCount(p.passTimer, -kCountLimit) || !isCount(p.shootTimer, -kCountLimit) || !isCount(p.actionTicks, 0)) {
            return "a player's timer is out of range";
        }
    }
    return nullptr;
}

// Returns the first fault found, or nullptr if there is none. The indices are bounded here because
// the rules use such numbers to pick players.
static const char* implausibleRecord(const MatchState& s) {
    if (!isScreen(s.screen) || !inRange(s.menuCursor, kFirstMenuItem, kQuitMenuItem)) {
        return "the game state is not one the game has";
    }
    if (!isMenuArrows(s.menuArrows)) {
        return "the menu's arrows are in no state they can be";
    }
    // -1 means that nobody steers; otherwise the number must start at kFirstRed.
    if (!(s.keyboardPlayer == -1 || inRange(s.keyboardPlayer, kFirstRed, kPlayerCount - 1))) {
        return "the keyboard's player is out of range";
    }
    if (!inRange(s.joystickPlayer, -1, kFirstBlue + kSideSize - 1)) {
        return "the joystick's player is out of range";
    }
    if (!inRange(s.world.ballOwner, -1, kPlayerCount - 1)) {
        return "the ball's owner is out of range";
    }
    // Unlike the owner, the pass target has no -1 for nobody; a reset sets it to 0.
    if (!inRange(s.world.passTarget, 0, kPlayerCount - 1)) {
        return "the pass target is out of range";
    }
    for (int i = 0; i < kPlayerCount; ++i) {
        const Player& p = s.players[i];
        if (!isAction(s.world.playerAction[i]) || !isAction(p.action) || p.actionTicks < 0) {
            return "a player's action is not one the game has";
        }
        if (!inRange(p.team, 0, kBlueTeam)) {
            return "a player's team is not one the game has";
        }
    }
    // Reseeding puts front at 3 and rear at 0, and each draw moves both by one, so front stays 3
    // ahead round the table. Front 1 with rear 29 is right: (1 - 29 + 31) % 31 = 3. Adding kLag
    // keeps the remainder from going negative.
    if (!inRange(s.world.random.front, 0, Random::kLag - 1) || !inRange(s.world.random.rear, 0, Random::kLag - 1) ||
        (s.world.random.front - s.world.random.rear + Random::kLag) % Random::kLag != Random::kShortLag) {
        return "the random sequence's position is not one it can have";
    }
    return implausibleCount(s);
}

static bool within(double value, double reach) {
    return std::fabs(value) <= reach;
}

// Bounds x and y only; z is left to the finite check.
static bool near(const Vector& v, double reachX, double reachY) {
    return within(v.x, reachX) && within(v.y, reachY);
}

// Allows 700 + 250 = 950 along the pitch and 250 + 250 = 500 across it, either way from the
// centre.
static bool nearPitch(const Vector& v) {
    return near(v, kHalfLength + kOffPitchReach, kHalfWidth + kOffPitchReach);
}

static bool inReach(const Vector& v) {
    return near(v, kFarthestPoint, kFarthestPoint);
}

static bool isPlausibleKeeper(const Keeper& k) {
    return nearPitch(k.pos) && nearPitch(k.target) && nearPitch(k.homeSpot) && nearPitch(k.kick);
}

// Every position and speed as far as the rules and the pointer can take it.
static const char* implausiblePlace(const MatchState& s) {
    // The ball needs the wide limit even without a pointer: in the countdown it is parked at y =
    // 900, past the 500 that nearPitch allows.
    if (!inReach(s.world.ballPos) || !inReach(s.prevBallPos)) {
        return "the ball is farther off the pitch than anything can put it";
    }
    if (!within(s.world.ballVelX, kFastestBall) || !within(s.world.ballVelY, kFastestBall)) {
        return "the ball is faster than any kick";
    }
    for (const Player& p : s.players) {
        // Home spots and targets can follow the pointer far out, while the player himself is held
        // near the pitch, hence the two limits.
        if (!nearPitch(p.pos) || !nearPitch(p.prevPos) || !inReach(p.homeSpot) || !inReach(p.target)) {
            return "a player is farther off the pitch than the game lets him go";
        }
        if (!within(p.moveX, kFastestStep) || !within(p.moveY, kFastestStep) || !within(p.heading, kHeadingReach)) {
            return "a player's step or heading is out of range";
        }
    }
    if (!isPlausibleKeeper(s.redKeeper) || !isPlausibleKeeper(s.blueKeeper)) {
        return "a keeper is farther off the pitch than the game lets him go";
    }
    return nullptr;
}

bool isPlausibleState(const MatchState& state, std::string* problem) {
    // Comes first because the clock's range below is read from these settings.
    if (!isPlausibleSettings(state.world.settings)) {
        *problem = "the match's settings are not ones a match can have";
        return false;
    }
    FiniteCheck check;
    visitState(state, check);
    if (!check.finite) {
        *problem = "a number of the match state is not finite";
        return false;
    }
    // The records go before the places, so a state wrong in both is reported by its record. The
    // problem text is written only on failure.
    const char* wrong = implausibleRecord(state);
    if (wrong == nullptr) {
        wrong = implausiblePlace(state);
    }
    if (wrong != nullptr) {
        *problem = wrong;
        return false;
    }
    return true;
}

// A computer match's first twenty seconds: kickoff, passes, shots, tackles, keepers and the generator.
static constexpr int kDigestItem = 4;
// At 30 milliseconds a tick this is 18 seconds, the kickoff countdown included.
static constexpr int kDigestTicks = 600;

uint64_t rulesDigest() {
    // Played once per process, on the first call, and then kept. A change to the rules shows here
    // only if it alters something in these ticks.
    static const uint64_t digest = [] {
        Game game;
        // Item 4 picks the choice {-1, -1}, so the computer plays both sides and no person's input
        // is needed.
        startMatch(game, kDigestItem);
        for (int tick = 0; tick < kDigestTicks; ++tick) {
            game.update(TickInput());
        }
        return stateChecksum(game);
    }();
    return digest;
}
