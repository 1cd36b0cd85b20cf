// Test entry: every test runs with the library started headless.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Headless.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!startHeadless()) {
        std::fprintf(stderr, "the library did not start headless\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
