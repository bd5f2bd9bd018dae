// The world grid: its packing, the default random fill and the camera's start cell.
#include <set>

#include "commands/commands.h"
#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

using WorldGridTest = WorldTest;

TEST_F(WorldGridTest, PowerOfTwoGridsPackXThenZThenY) {
    ASSERT_TRUE(CreateWorldGrid(32, 6, 16));
    const WorldLayout* layout = World().CurrentLayout;
    EXPECT_EQ(layout->bounds.maxX, IntToFixed(32));
    EXPECT_EQ(layout->bounds.maxY, IntToFixed(6));
    EXPECT_EQ(layout->bounds.maxZ, IntToFixed(16));
    EXPECT_EQ(layout->bounds.minX | layout->bounds.minY | layout->bounds.minZ, 0);
    EXPECT_EQ(layout->xStride, 1);
    EXPECT_EQ(layout->zStride, 32);
    EXPECT_EQ(layout->yStride, 512);
    EXPECT_EQ(BlockSize(layout->cells), 32 * 6 * 16);
    EXPECT_EQ(BlockSize(layout->markers), 32 * 6 * 16);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t z = 0; z < 16; ++z)
            for (int32_t x = 0; x < 32; ++x)
                ASSERT_EQ(WorldCellIndex(layout, x, y, z), x + 512 * y + 32 * z);
}

TEST_F(WorldGridTest, OtherSizesAreIndexedByTheirTruePacking) {
    ASSERT_TRUE(CreateWorldGrid(5, 3, 6));
    const WorldLayout* layout = World().CurrentLayout;
    std::set<int32_t> seen;
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t z = 0; z < 6; ++z)
            for (int32_t x = 0; x < 5; ++x) {
                int32_t index = WorldCellIndex(layout, x, y, z);
                EXPECT_EQ(index, x + 5 * z + 30 * y);
                seen.insert(index);
            }
    EXPECT_EQ(seen.size(), 90u);
    EXPECT_EQ(*seen.rbegin(), 89);
}

TEST_F(WorldGridTest, ImpossibleGridsKeepThePreviousOne) {
    ASSERT_TRUE(CreateWorldGrid(4, 4, 4));
    World().CurrentLayout->cells[5] = 3;
    uint8_t* cells = World().CurrentLayout->cells;
    const struct {
        int16_t x, y, z;
    } cases[] = {
        {0, 4, 4},       {4, -1, 4},
        {4, 4, 0},       {32767, 32767, 32767}, // more cells than 32 bits count
        {2000, 2000, 1},                        // either array alone is larger than the arena
        {1000, 1000, 1},                        // the cells fit, the markers do not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y << " x " << c.z);
        EXPECT_FALSE(CreateWorldGrid(c.x, c.y, c.z));
        EXPECT_EQ(World().CurrentLayout->cells, cells);
        EXPECT_EQ(World().CurrentLayout->cells[5], 3);
        EXPECT_EQ(WorldSizeX(World().CurrentLayout), 4);
        EXPECT_EQ(CheckArena(), nullptr);
    }
}

TEST_F(WorldGridTest, TheDefaultLayoutIsTheSameOnEveryRun) {
    ASSERT_TRUE(CreateWorldGrid(32, 32, 32));
    FillDefaultLayout();
    std::vector<int32_t> ones;
    for (int32_t i = 0; i < 32 * 32 * 32; ++i) {
        ASSERT_LE(World().CurrentLayout->cells[i], 1);
        if (World().CurrentLayout->cells[i] == 1)
            ones.push_back(i);
    }
    ASSERT_EQ(ones.size(), 1024u);
    EXPECT_EQ(std::vector<int32_t>(ones.begin(), ones.begin() + 5),
              (std::vector<int32_t>{7, 15, 17, 31, 51}));
    EXPECT_EQ(Math().RandomIndex, 98304);
}

TEST_F(WorldGridTest, TheCameraStartsAboveAndBeforeTheFirstCellOfCodeOne) {
    struct Cell {
        int32_t x, y, z;
        uint8_t code;
    };
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        Vector3 expected;
    } cases[] = {
        {"no cell of code 1", {{3, 3, 3, 2}, {0, 0, 0, 129}}, {16 << 16, 4 << 16, 4 << 16}},
        {"smallest z wins", {{0, 0, 5, 1}, {7, 7, 2, 1}}, {0x78000, 0x88000, 0x18000}},
        {"then smallest y", {{1, 3, 2, 1}, {6, 2, 2, 1}}, {0x68000, 0x38000, 0x18000}},
        {"then smallest x",
         {{5, 1, 0, 1}, {2, 1, 0, 1}, {1, 1, 0, 2}},
         {0x28000, 0x28000, -0x8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CreateWorldGrid(8, 8, 8));
        for (const Cell& cell : c.cells)
            World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, cell.x, cell.y,
                                                        cell.z)] = cell.code;
        Vector3 position{1, 2, 3};
        LayoutStartPosition(World().CurrentLayout, &position);
        EXPECT_EQ(position.x, c.expected.x);
        EXPECT_EQ(position.y, c.expected.y);
        EXPECT_EQ(position.z, c.expected.z);
    }
}

TEST_F(WorldGridTest, InitWorldLayoutMakesTheRandomDefault) {
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);
    EXPECT_EQ(WorldSizeY(World().CurrentLayout), 32);
    EXPECT_EQ(World().CurrentLayout->cells[7], 1);
    EXPECT_EQ(World().CurrentLayout->cells[8], 0);
    EXPECT_EQ(Math().RandomIndex, 98304);
}

} // namespace
