// The sine and random tables with their lookups, and shift counts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"

namespace {

TEST(MathTables, BuiltOnceInManagedBlocks) {
    ASSERT_NE(nullptr, Math().SineTable);
    ASSERT_NE(nullptr, Math().RandomTable);
    EXPECT_EQ(512 * 4, BlockSize(Math().SineTable));
    EXPECT_EQ(8192 * 2, BlockSize(Math().RandomTable));
    Fixed* sine = Math().SineTable;
    int16_t* random = Math().RandomTable;
    InitMathTables();
    EXPECT_EQ(sine, Math().SineTable);
    EXPECT_EQ(random, Math().RandomTable);
}

TEST(SineTable, WorkedEntries) {
    struct Case {
        int index;
        Fixed value;
    };
    const Case cases[] = {
        {0, 0},        {1, 804}, // sin(2π/512) = 0.0122715...
        {64, 46340},             // sin(π/4) × 65,536 = 46,340.95, truncated
        {128, 65536},  {256, 0},
        {384, -65536}, {320, -46340}, // truncation is toward zero on the negative side too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.value, Math().SineTable[c.index]);
    }
}

// An angle counts 65,536 to the turn, so dividing by 128 gives the entry. The cosine reads 128
// entries, a quarter turn, further on: angle 49152 is entry 384, and 384 + 128 = 512 wraps to
// entry 0.
TEST(SineTable, LookupsReadOneEntry) {
    struct Case {
        Angle angle;
        Fixed sine;
        Fixed cosine;
    };
    const Case cases[] = {
        {0, 0, 65536},      {16384, 65536, 0},
        {32768, 0, -65536}, {49152, -65536, 0}, // the cosine wraps round to the entry of angle 0
        {127, 0, 65536},                        // the low seven bits do not matter
        {128, 804, 65531},                      // cos(2π/512) × 65,536 = 65,531.07, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(c.sine, SinLookup(c.angle));
        EXPECT_EQ(c.cosine, CosLookup(c.angle));
    }
}

// Zero has no logarithm but yields 0, the same as 1. Other values round down, so 1023 gives 9.
TEST(FloorLog2, HighestSetBit) {
    const std::pair<uint32_t, int32_t> cases[] = {{0, 0},     {1, 0},      {2, 1},
                                                  {3, 1},     {4, 2},      {1023, 9},
                                                  {1024, 10}, {65536, 16}, {0xFFFFFFFFu, 31}};
    for (const auto& [n, shifts] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(shifts, FloorLog2(n));
    }
}

TEST(RandomTable, GeneratorStartsAtOne) {
    RandomGenerator generator;
    EXPECT_EQ(16838, DrawRandomNumber(&generator));
    EXPECT_EQ(5758, DrawRandomNumber(&generator));
}

TEST(RandomTable, FixedPermutation) {
    const int16_t first[] = {3096, 1473, 5946, 3293, 4, 2321, 929, 7};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i], Math().RandomTable[i]);
    }
    std::vector<int> seen(kRandomEntries, 0);
    for (int i = 0; i < kRandomEntries; ++i) {
        ASSERT_GE(Math().RandomTable[i], 0);
        ASSERT_LT(Math().RandomTable[i], kRandomEntries);
        ++seen[Math().RandomTable[i]];
    }
    for (int value = 0; value < kRandomEntries; ++value)
        ASSERT_EQ(1, seen[value]) << value;
}

TEST(RandomTable, NextEntryMovesOnBeforeReading) {
    EXPECT_EQ(1473, NextRandomEntry()); // entry 1, not entry 0
    EXPECT_EQ(5946, NextRandomEntry());
    EXPECT_EQ(2, Math().RandomIndex);

    Math().RandomIndex = 8191;
    EXPECT_EQ(3096, NextRandomEntry()); // index 8,192 reads entry 0
    EXPECT_EQ(8192, Math().RandomIndex);
}

} // namespace
