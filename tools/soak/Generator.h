// Generator: the soak's own seeded random numbers (xorshift64*), apart from the game's rand().
#ifndef KICKABOUT_SOAK_GENERATOR_H
#define KICKABOUT_SOAK_GENERATOR_H

#include <cstdint>

class Generator {
public:
    explicit Generator(std::uint64_t seed);

    std::uint64_t next();
    // A whole number from 0 to n - 1; n at least 1.
    std::uint64_t below(std::uint64_t n);
    // A whole number from low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high);
    // True with probability one in n.
    bool oneIn(std::uint64_t n);

private:
    std::uint64_t state;
};

#endif
