// Random: seeding by the minimal standard generator, then the lagged additive sequence.
#include "match/Random.h"

static constexpr int32_t kMinimalMultiplier = 16807;
static constexpr int32_t kSchrageQuotient = 127773;
static constexpr int32_t kSchrageRemainder = 2836;
// Draws thrown away after seeding, so that the first draw no longer shows the seed.
static constexpr int kWarmUpDraws = Random::kLag * 10;

void Random::reseed(unsigned seed) {
    if (seed == 0) {
        seed = 1;
    }
    int32_t word = static_cast<int32_t>(seed);
    table[0] = word;
    for (int i = 1; i < kLag; ++i) {
        const int32_t high = word / kSchrageQuotient;
        const int32_t low = word % kSchrageQuotient;
        word = kMinimalMultiplier * low - kSchrageRemainder * high;
        if (word < 0) {
            word += kMax;
        }
        table[i] = word;
    }
    front = kShortLag;
    rear = 0;
    for (int k = 0; k < kWarmUpDraws; ++k) {
        next();
    }
}

int Random::next() {
    const uint32_t sum = static_cast<uint32_t>(table[front]) + static_cast<uint32_t>(table[rear]);
    table[front] = static_cast<int32_t>(sum);
    front = front + 1 == kLag ? 0 : front + 1;
    rear = rear + 1 == kLag ? 0 : rear + 1;
    return static_cast<int>(sum >> 1);
}
