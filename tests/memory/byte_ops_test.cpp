// FillBytes and MoveBytes on buffers outside the arena, guarded on both sides.
#include "memory/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the two byte primitives against results worked out independently. The fill cases state
// the expected split and then compare the whole buffer with the guard value, so a stray write on
// either side shows. The move cases compare the whole buffer with a copy made through separate
// storage.
constexpr uint8_t kGuard = 0xEE;

TEST(FillBytes, SplitsIntoByteHeadWordsAndByteTail) {
    struct Case {
        int offset; // from a multiple of 4
        uint32_t count;
        FillSplit split;
    };
    // The head runs to the next multiple of 4 but never past count. Offset 2 with count 11 gives 2
    // head bytes, 2 words and 1 tail byte, while offset 2 with count 1 ends inside the head.
    const Case cases[] = {
        {1, 7, {3, 1, 0}}, {0, 6, {0, 1, 2}}, {3, 1, {1, 0, 0}},  {2, 1, {1, 0, 0}},
        {0, 0, {0, 0, 0}}, {1, 2, {2, 0, 0}}, {2, 11, {2, 2, 1}}, {0, 16, {0, 4, 0}},
    };
    alignas(4) uint8_t buffer[48];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " count " << c.count);
        uint8_t* destination = buffer + 8 + c.offset;
        const FillSplit split = SplitFill(destination, c.count);
        EXPECT_EQ(split.headBytes, c.split.headBytes);
        EXPECT_EQ(split.words, c.split.words);
        EXPECT_EQ(split.tailBytes, c.split.tailBytes);

        // Exactly count bytes change, and nothing either side.
        std::memset(buffer, kGuard, sizeof buffer);
        FillBytes(destination, c.count, 0x5A);
        for (int i = 0; i < static_cast<int>(sizeof buffer); ++i) {
            const bool inside = i >= 8 + c.offset && i < 8 + c.offset + static_cast<int>(c.count);
            ASSERT_EQ(buffer[i], inside ? 0x5A : kGuard) << "byte " << i;
        }
    }
}

TEST(MoveBytes, OverlappingMovesMatchACopyThroughABuffer) {
    struct Case {
        const char* name;
        int source;
        int destination;
        uint32_t count;
    };
    // An ascending copy from 4 to 5 would repeat the first byte throughout, and a descending one
    // from 5 to 4 would repeat the last. The right direction depends on which way the ranges
    // overlap.
    const Case cases[] = {
        {"one byte up", 4, 5, 20}, {"one byte down", 5, 4, 20}, {"far up", 2, 14, 17},
        {"far down", 14, 2, 17},   {"in place", 6, 6, 9},       {"empty", 3, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t buffer[40];
        for (int i = 0; i < 40; ++i) {
            buffer[i] = static_cast<uint8_t>(i + 1);
        }
        uint8_t expected[40];
        std::memcpy(expected, buffer, sizeof buffer);
        std::vector<uint8_t> staged(buffer + c.source, buffer + c.source + c.count);
        std::copy(staged.begin(), staged.end(), expected + c.destination);

        // The source comes first, unlike in memcpy. The result is the end of the destination,
        // which for a count of 0 is the destination itself.
        void* end = MoveBytes(buffer + c.source, buffer + c.destination, c.count);
        EXPECT_EQ(end, buffer + c.destination + c.count);
        EXPECT_EQ(std::memcmp(buffer, expected, sizeof buffer), 0);
    }
}

} // namespace
