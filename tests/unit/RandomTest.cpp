// The match's random sequence: the C library's rand() here, draw for draw, and a plain value to copy.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/Random.h"

// The generator is run beside the C library's rand() from equal seeds, then copied and reseeded to
// show that its whole state lies in the value.
TEST(RandomTest, TenMillionDrawsEqualTheLibrarysRandAfterTheSameSeed) {
    for (const unsigned seed : {1u, 0u, 7u, 4294967295u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        Random random(seed);
        // Seed 1 gets the long run; the others, with 0 and the largest unsigned value, get 100000
        // draws.
        const int draws = seed == 1 ? 10000000 : 100000;
        int first = -1;
        for (int n = 0; n < draws && first < 0; ++n) {
            if (random.next() != std::rand()) {
                first = n;
            }
        }
        EXPECT_EQ(first, -1) << "the first draw that differs";
    }
}

TEST(RandomTest, ACopyDrawsWhatTheOriginalWillAndReseedingStartsOver) {
    Random random;
    for (int n = 0; n < 1000; ++n) {
        random.next();
    }
    Random copy = random;
    for (int n = 0; n < 100; ++n) {
        ASSERT_EQ(copy.next(), random.next()) << n;
    }
    random.reseed(1);
    // A default Random starts from seed 1.
    EXPECT_EQ(random.next(), Random().next());
}
