// Layout images: the sheet of framed tiles becomes the grid, frames never reach it, and
// sheets without a usable tile leave the previous grid in place.
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "world/layout_sheet.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

// Frame pixels are 200 and up, so that no cube code below 200 can have come from a frame.
constexpr uint8_t kFrame = 200;

// Codes run from 1 to 150, so an inner pixel is neither an empty cell nor a frame value. The slice
// is the tile's number in the sheet and becomes the grid's y: InnerCode(5, 4, 0) is 1 + (35 + 124)
// % 150 = 10.
uint8_t InnerCode(int32_t x, int32_t slice, int32_t z) {
    return uint8_t(1 + (x * 7 + slice * 31 + z * 3) % 150);
}

// A sheet of tilesAcross x tilesDown tiles of inner width w and depth d, with extra columns
// and rows at the right and bottom that hold no whole tile.
struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
};

// Each tile takes (w + 2) x (d + 2) pixels, the inner part plus one frame pixel on each side. The
// filler lies between 200 and 249 and the codes start at 1, so the two zeros written last are the
// only ones in the sheet and mark where the first tile ends.
Sheet MakeSheet(int w, int d, int tilesAcross, int tilesDown, int extra = 0) {
    Sheet sheet;
    sheet.width = tilesAcross * (w + 2) + extra;
    sheet.height = tilesDown * (d + 2) + extra;
    sheet.values.assign(size_t(sheet.width) * size_t(sheet.height), 0);
    for (int row = 0; row < sheet.height; ++row)
        for (int column = 0; column < sheet.width; ++column)
            sheet.values[size_t(row) * size_t(sheet.width) + size_t(column)] =
                uint8_t(kFrame + (row + 2 * column) % 50);
    // Tiles are numbered along a row first, then downwards. Inside a tile z runs upwards: z = 0
    // lands on row top + d, just above the lower frame, and z = d - 1 on row top + 1.
    for (int k = 0; k < tilesAcross * tilesDown; ++k) {
        int top = (k / tilesAcross) * (d + 2), left = (k % tilesAcross) * (w + 2);
        for (int z = 0; z < d; ++z)
            for (int x = 0; x < w; ++x)
                sheet.values[size_t(top + d - z) * size_t(sheet.width) + size_t(left + 1 + x)] =
                    InnerCode(x, k, z);
    }
    // The first tile's frame ends its top row and its left column with a 0.
    sheet.values[size_t(w + 1)] = 0;
    // For a 32 x 16 tile the zeros stand at column 33 of row 0 and at row 17 of column 0: one more
    // than the inner size, because the frame's first pixel is counted as well.
    sheet.values[size_t(d + 1) * size_t(sheet.width)] = 0;
    return sheet;
}

void ExpectGridHolds(int w, int slices, int d) {
    const WorldLayout* layout = World().CurrentLayout;
    ASSERT_EQ(WorldSizeX(layout), w);
    ASSERT_EQ(WorldSizeY(layout), slices);
    ASSERT_EQ(WorldSizeZ(layout), d);
    for (int y = 0; y < slices; ++y)
        for (int z = 0; z < d; ++z)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(layout->cells[WorldCellIndex(layout, x, y, z)], InnerCode(x, y, z))
                    << "cell " << x << ", " << y << ", " << z;
}

using LayoutSheetTest = WorldTest;

TEST_F(LayoutSheetTest, ThreeBySixTilesOfThirtyTwoBySixteenLoadThroughTheCommand) {
    ContentTree tree;
    Sheet sheet = MakeSheet(32, 16, 3, 2);
    ASSERT_EQ(sheet.width, 102);
    ASSERT_EQ(sheet.height, 36);
    // Cell (5, 4, 0): second tile row, second tile column, bottom row inside the frame.
    sheet.values[size_t(18 + 16) * 102 + size_t(34 + 1 + 5)] = 77;
    tree.WriteImage("Levels:Sheet", sheet.width, sheet.height, sheet.values);
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);
    RunDefinitionText("NEWWORLDLAYOUT Ignored {\nFILENAME Levels:Sheet\n}\n");
    EXPECT_EQ(NameValue("Ignored"), 0) << "the command binds no name";
    ASSERT_EQ(World().CurrentLayout->cells[5 + 512 * 4], 77);
    World().CurrentLayout->cells[5 + 512 * 4] = InnerCode(5, 4, 0);
    ExpectGridHolds(32, 6, 16);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(LayoutSheetTest, SheetsOfAnyTileSizeAreReadWholeAndFramesNeverReachTheGrid) {
    struct Case {
        const char* name;
        int w, d, across, down, extra;
    } cases[] = {
        {"one tile of one cell", 1, 1, 1, 1, 0},
        {"odd sizes", 5, 3, 4, 2, 0},
        {"a remainder at the edges", 4, 8, 2, 3, 3},
        {"one row of tiles", 7, 2, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet sheet = MakeSheet(c.w, c.d, c.across, c.down, c.extra);
        Bitmap* bitmap = MakeBitmap8(int16_t(sheet.width), int16_t(sheet.height), sheet.values);
        ASSERT_TRUE(ReadLayoutSheet(bitmap));
        ExpectGridHolds(c.w, c.across * c.down, c.d);
        for (int i = 0; i < c.w * c.d * c.across * c.down; ++i)
            ASSERT_LT(World().CurrentLayout->cells[i], kFrame);
    }
}

TEST_F(LayoutSheetTest, SheetsWithoutAUsableTileKeepThePreviousGrid) {
    auto sheetWith = [](int w, int h, std::vector<std::pair<int, uint8_t>> pixels,
                        uint8_t fill = 9) {
        Sheet sheet{w, h, std::vector<uint8_t>(size_t(w) * size_t(h), fill)};
        for (auto [at, value] : pixels)
            sheet.values[size_t(at)] = value;
        return sheet;
    };
    struct Case {
        const char* name;
        Sheet sheet;
        int16_t depth = 8;
    } cases[] = {
        {"width 0: the second pixel of row 0 is 0", sheetWith(8, 8, {{1, 0}, {8 * 4, 0}})},
        {"depth 0: the second pixel of column 0 is 0", sheetWith(8, 8, {{4, 0}, {8, 0}})},
        {"no 0 in row 0: the tile is wider than the sheet", sheetWith(8, 8, {{8 * 3, 0}})},
        {"no 0 in column 0: the tile is deeper than the sheet", sheetWith(8, 8, {{3, 0}})},
        {"a single pixel", sheetWith(1, 1, {})},
        {"all zero", sheetWith(6, 6, {}, 0)},
        {"a 16-bit image", sheetWith(8, 8, {{4, 0}, {8 * 4, 0}}), 16},
    };
    ASSERT_TRUE(CreateWorldGrid(4, 4, 4));
    World().CurrentLayout->cells[9] = 42;
    uint8_t* cells = World().CurrentLayout->cells;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* bitmap =
            MakeBitmap8(int16_t(c.sheet.width), int16_t(c.sheet.height), c.sheet.values);
        if (c.depth == 16) {
            Rect bounds;
            RectSet(&bounds, 0, 0, int16_t(c.sheet.width), int16_t(c.sheet.height));
            bitmap = CreateBitmap(&bounds, 16);
            std::fill_n(BitmapPixels(bitmap), 2 * c.sheet.values.size(), uint8_t(9));
        }
        ASSERT_NE(bitmap, nullptr);
        EXPECT_FALSE(ReadLayoutSheet(bitmap));
        EXPECT_EQ(World().CurrentLayout->cells, cells);
        EXPECT_EQ(World().CurrentLayout->cells[9], 42);
        EXPECT_EQ(WorldSizeY(World().CurrentLayout), 4);
    }
    EXPECT_FALSE(ReadLayoutSheet(nullptr));
}

TEST_F(LayoutSheetTest, AMissingImageLeavesTheDefaultLayout) {
    ContentTree tree; // holds no image at all, not even the stand-in
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);
    uint8_t* cells = World().CurrentLayout->cells;
    RunDefinitionText("NEWWORLDLAYOUT {\nFILENAME Levels:Nowhere\n}\n");
    EXPECT_EQ(World().CurrentLayout->cells, cells);
    EXPECT_EQ(World().CurrentLayout->cells[7], 1);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(LayoutSheetTest, TheLastFileOfTheBlockWins) {
    ContentTree tree;
    Sheet first = MakeSheet(4, 4, 2, 1);
    Sheet second = MakeSheet(2, 8, 1, 3);
    tree.WriteImage("Levels:First", first.width, first.height, first.values);
    tree.WriteImage("Levels:Second", second.width, second.height, second.values);
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);
    RunDefinitionText("NEWWORLDLAYOUT {\nFILENAME Levels:First\nFILENAME Levels:Second\n}\n");
    ExpectGridHolds(2, 3, 8);
    EXPECT_EQ(CheckArena(), nullptr);
}

} // namespace
