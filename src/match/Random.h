// Random: the match's own random sequence, kept in the match state; draw for draw the C library's rand() here.
#ifndef KICKABOUT_MATCH_RANDOM_H
#define KICKABOUT_MATCH_RANDOM_H

#include <cstdint>

// An additive lagged generator, x[n] = x[n-3] + x[n-31] (mod 2^32), each draw x[n] >> 1.
class Random {
public:
    static constexpr int kLag = 31;
    static constexpr int kShortLag = 3;
    static constexpr int kMax = 2147483647;  // the largest draw

    int32_t table[kLag];
    int front;  // where the next sum is stored
    int rear;   // the other term of the sum

    Random() { reseed(1); }
    explicit Random(unsigned seed) { reseed(seed); }
    // The sequence that srand(seed) starts; seed 1 is the sequence of an unseeded program.
    void reseed(unsigned seed);
    // The next number, 0 to kMax.
    int next();
};

#endif
