// Generator: xorshift64* with a seed scrambled so that nearby seeds give unrelated streams.
#include "Generator.h"

// Turns a seed into a nonzero 64-bit state, which each draw advances by shifts and then multiplies
// for its result; the other draws are built on that one.
static constexpr std::uint64_t kMultiplier = 0x2545F4914F6CDD1DULL;
static constexpr std::uint64_t kSeedMix = 0x9E3779B97F4A7C15ULL;

Generator::Generator(std::uint64_t seed) : state(seed * kSeedMix ^ kMultiplier) {
    // The shifts turn 0 into 0, so the stream would be stuck there.
    if (state == 0) {
        state = kSeedMix;
    }
}

std::uint64_t Generator::next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * kMultiplier;
}

std::uint64_t Generator::below(std::uint64_t n) {
    return next() % n;
}

std::int64_t Generator::between(std::int64_t low, std::int64_t high) {
    // Unsigned, so wide ranges cannot overflow. From -3 to 3 the span is 7.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + below(span));
}

bool Generator::oneIn(std::uint64_t n) {
    return below(n) == 0;
}
