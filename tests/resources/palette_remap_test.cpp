// RemapToPalette: 8-bit images through their own palette, 16-bit images to a new 8-bit
// block, the transparent value kept only when the image is not OPEQUE.
#include "resources/palette_remap.h"

#include "color/inverse_colour_table.h"
#include "image_loading_fixture.h"
#include "resources/image_loading.h"

namespace {

constexpr int kShift = 17; // the image's file index i shows the current colour of i + 17

uint8_t ShiftedValue(int fileIndex) {
    return static_cast<uint8_t>(255 - ((fileIndex + kShift) & 255));
}

using RemapTest = ImageLoadingTest;

TEST_F(RemapTest, EightBitValuesTakeTheEntryOfTheirColourInTheCurrentPalette) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<uint8_t> fileIndices;
        uint16_t flags;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // Corners differ: OPEQUE, and the stored 0 (file index 255) is remapped too.
        {"opaque",
         2,
         2,
         {5, 9, 255, 100},
         OPEQUE,
         {ShiftedValue(5), ShiftedValue(9), ShiftedValue(255), ShiftedValue(100)}},
        // Corners share file index 255 (stored 0): TRANSPARENT, and 0 stays 0.
        {"transparent",
         3,
         3,
         {255, 255, 255, 255, 5, 255, 255, 255, 255},
         TRANSPARENT,
         {0, 0, 0, 0, ShiftedValue(5), 0, 0, 0, 0}},
        // Odd width: only the pixels of each row, never the line padding.
        {"odd width",
         3,
         2,
         {1, 2, 3, 4, 5, 6},
         OPEQUE,
         {ShiftedValue(1), ShiftedValue(2), ShiftedValue(3), ShiftedValue(4), ShiftedValue(5),
          ShiftedValue(6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.WriteIndexed("Test:Image", c.width, c.height, c.fileIndices, ShiftedPalette(kShift));
        Bitmap* bitmap = LoadBitmap("Test:Image", true);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->renderFlags, c.flags);
        EXPECT_EQ(bitmap->depth, 8);
        EXPECT_EQ(Pixels(bitmap), c.expected);
    }
}

TEST_F(RemapTest, SixteenBitImagesBecomeEightBitValues) {
    FilePalette colours = DistinctPalette();
    RgbColour black{0, 0, 0};
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<RgbColour> pixels;
        uint16_t flags;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"opaque, odd width",
         3,
         1,
         {colours[10], colours[20], colours[30]},
         OPEQUE,
         {CurrentValueOf(10), CurrentValueOf(20), CurrentValueOf(30)}},
        // Black corners make it TRANSPARENT: black stays the transparent 0, although the
        // current palette holds black at value 255.
        {"transparent",
         3,
         2,
         {black, colours[10], black, black, colours[20], black},
         TRANSPARENT,
         {0, CurrentValueOf(10), 0, 0, CurrentValueOf(20), 0}},
        // An OPEQUE image's black finds black's entry.
        {"opaque black",
         2,
         1,
         {black, colours[40]},
         OPEQUE,
         {CurrentValueOf(0), CurrentValueOf(40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.WriteRgb("Test:Deep", c.width, c.height, c.pixels);
        Bitmap* bitmap = LoadBitmap("Test:Deep", true);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->renderFlags, c.flags);
        EXPECT_EQ(bitmap->depth, 8);
        EXPECT_EQ(bitmap->rowBytes, c.width);
        EXPECT_EQ(Pixels(bitmap), c.expected);
    }
}

TEST_F(RemapTest, ASixteenBitImageStaysAsItIsWhenTheArenaCannotHoldItsValues) {
    FilePalette colours = DistinctPalette();
    std::vector<RgbColour> pixels;
    for (int i = 0; i < 16 * 16; ++i)
        pixels.push_back(colours[i]);
    tree.WriteRgb("Test:Deep", 16, 16, pixels);
    Bitmap* bitmap = LoadBitmap("Test:Deep", false);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->depth, 16);
    ASSERT_NE(GetInverseColourTable(), nullptr);
    const std::vector<uint8_t> before = Pixels(bitmap);
    // Leave no free range that could hold the 256 bytes of 8-bit values.
    for (int32_t size = 1 << 20; size >= 64; size /= 2)
        while (ArenaCanPlace(size))
            AllocBlock(size, kBlockNotCleared);
    ASSERT_FALSE(ArenaCanPlace(16 * 16));

    RemapToPalette(bitmap, nullptr, false);
    EXPECT_EQ(bitmap->depth, 16);
    EXPECT_EQ(bitmap->rowBytes, 32);
    EXPECT_EQ(Pixels(bitmap), before);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(RemapTest, AllFramesSwitchReachesTheFollowingFrames) {
    tree.WriteIndexed("Test:Image", 2, 1, {7, 8}, ShiftedPalette(kShift));
    Bitmap* first = LoadBitmap("Test:Image", false);
    Bitmap* second = LoadBitmap("Test:Image", false);
    LinkFrames(first, second);
    PaletteTable* palette = LoadPalette("Test:Image");
    ASSERT_NE(palette, nullptr);
    RemapToPalette(first, palette, false);
    EXPECT_EQ(Pixels(second), (std::vector<uint8_t>{248, 247}));
    RemapToPalette(first, palette, true);
    EXPECT_EQ(Pixels(second), (std::vector<uint8_t>{ShiftedValue(7), ShiftedValue(8)}));
}

} // namespace
