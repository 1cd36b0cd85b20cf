// Draw list: entries kept in ascending key order, equal keys in the order they arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "match/Game.h"
#include "render/DrawList.h"

// Checks DrawList::insert, which takes a code, its key and the number of entries already in the
// list. That count belongs to the caller: it goes up by one with each insert, and passing 0 starts
// a rebuild over whatever the list held. The helpers copy the first slots of the parallel arrays
// order and depth, so that whole lists can be compared.
static std::vector<int> orderOf(const DrawList& list, int count) {
    return std::vector<int>(list.order, list.order + count);
}

static std::vector<float> keysOf(const DrawList& list, int count) {
    return std::vector<float>(list.depth, list.depth + count);
}

TEST(DrawList, InsertsBeforeTheFirstLargerKeyAndAfterEqualOnes) {
    DrawList list;
    list.insert(7, 5.0f, 0);
    EXPECT_EQ(std::vector<int>({7}), orderOf(list, 1));
    list.insert(3, 2.0f, 1);   // smaller than all: slot 0
    list.insert(9, 8.0f, 2);   // larger than all: slot count
    list.insert(4, 5.0f, 3);   // equal to 7's key: after it
    list.insert(-1, 2.0f, 4);  // equal to 3's key: after it, before 7
    list.insert(-2, -0.5f, 5);
    EXPECT_EQ(std::vector<int>({-2, 3, -1, 7, 4, 9}), orderOf(list, 6));
    EXPECT_EQ(std::vector<float>({-0.5f, 2.0f, 2.0f, 5.0f, 5.0f, 8.0f}), keysOf(list, 6));
    // Six inserts fill slots 0 to 5; slot 6 must still hold the 1 of a fresh list.
    EXPECT_EQ(1, list.order[6]) << "slots past the count stay as they were";
}

TEST(DrawList, EverythingOnOneLineKeepsTheRebuildOrder) {
    DrawList list;
    for (int i = 0; i < kPlayerCount; ++i) {
        list.insert(i, 0.0f, i);
    }
    list.insert(kBallCode, 0.0f, 20);
    list.insert(kBlueKeeperCode, 0.0f, 21);
    list.insert(kRedKeeperCode, 0.0f, 22);
    std::vector<int> expected;
    for (int i = 0; i < kPlayerCount; ++i) {
        expected.push_back(i);
    }
    expected.insert(expected.end(), {-1, -2, -3});
    EXPECT_EQ(expected, orderOf(list, kDrawEntries));
}

TEST(DrawList, AFullRebuildIsAStableSortByKey) {
    DrawList list;
    // Our own generator: the game's simulation owns the C library's random sequence.
    std::uint32_t seed = 1234;
    const auto nextKey = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        // The top byte becomes one of nine keys from -250 to 250: 200 % 9 is 2, less 4 is -2,
        // giving -125. With more entries than keys, every round has ties.
        return static_cast<float>(static_cast<int>(seed >> 24) % 9 - 4) * 62.5f;
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<std::pair<float, int>> entries;
        for (int k = 0; k < kDrawEntries; ++k) {
            // Past the players the codes run -1, -2, -3: with 20 players, k = 20 gives 19 - 20 =
            // -1.
            const int code = k < kPlayerCount ? k : kPlayerCount - 1 - k;
            const float key = nextKey();
            entries.push_back({key, code});
            list.insert(code, key, k);
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int k = 0; k < kDrawEntries; ++k) {
            ASSERT_EQ(entries[k].second, list.order[k]) << "round " << round << " slot " << k;
            ASSERT_EQ(entries[k].first, list.depth[k]) << "round " << round << " slot " << k;
        }
    }
}
