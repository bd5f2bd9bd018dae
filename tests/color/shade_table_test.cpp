// The shade table: 8 tints x 16 levels x 256 values, level 8 of tint 0 the palette itself.
#include "color/shade_table.h"
#include "pixels/pixel_state.h"

#include "colour_fixture.h"
#include "pixels/blend_colour.h"

namespace {

constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kBlack = 0x0000;
constexpr int kWhiteValue = 1;
constexpr int kBlackValue = 2;

class ShadeTableTest : public ColourTest {
  protected:
    void SetUp() override {
        ColourTest::SetUp();
        palette = MakePalette(0x1234, {{kWhiteValue, kWhite}, {kBlackValue, kBlack}});
        for (int v = 3; v < kPaletteColours; ++v) {
            palette->colours[v] = static_cast<uint16_t>(v * 97 & 0x7FFF);
        }
        UsePalette(palette);
        BuildShadeTable();
        ASSERT_NE(Pixels().ShadeTable, nullptr);
    }
    PaletteTable* palette = nullptr;
};

TEST_F(ShadeTableTest, HoldsTheEntryCountAndThePaletteAtOffset2048) {
    EXPECT_EQ(Pixels().ShadeTable[0], 32768);
    EXPECT_GE(BlockSize(Pixels().ShadeTable), (kShadeTableHeaderWords + 32768) * 2);
    for (int v = 0; v < kPaletteColours; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ShadeEntry(2048 + v), palette->colours[v]);
    }
}

TEST_F(ShadeTableTest, LevelZeroIsThePaletteDarkenedBy240) {
    for (int v = 0; v < kPaletteColours; ++v) {
        SCOPED_TRACE(v);
        // Weight 240 of 256 toward black leaves white just above it: 31 + (-31 * 240 >> 8) = 31 -
        // 30 = 1 in each channel, packed as 0x0421. The shift of a negative product rounds down,
        // hence 30 and not 29.
        EXPECT_EQ(ShadeEntry(v), BlendColour(palette->colours[v], kBlack, 240));
    }
}

TEST_F(ShadeTableTest, WorkedEntriesAcrossLevelsAndTints) {
    struct Case {
        const char* name;
        int tint;
        int level;
        int value;
        uint16_t expected;
    };
    const Case cases[] = {
        {"white at the darkest level", 0, 0, kWhiteValue, 0x0421},
        // Level 3 darkens by 240 - 90 = 150: 31 + (-31 * 150 >> 8) = 31 - 19 = 12.
        {"white at level 3", 0, 3, kWhiteValue, 0x318C},
        // Level 15 lightens by 168: 0 + (31 * 168 >> 8) = 20.
        {"black at the lightest level", 0, 15, kBlackValue, 0x5294},
        {"white at the lightest level", 0, 15, kWhiteValue, kWhite},
        // Tint 1 pulls by 32 toward red: green and blue 31 - 4 = 27.
        {"white, tint 1, plain level", 1, 8, kWhiteValue, 0x7F7B},
        // Tint 7 pulls by 224: red 0 + (31 * 224 >> 8) = 27.
        {"black, tint 7, plain level", 7, 8, kBlackValue, 0x6C00},
        // The darkest white (1, 1, 1) by 224 toward red: red 1 + 26 = 27, others 1 - 1 = 0.
        {"white, tint 7, darkest level", 7, 0, kWhiteValue, 0x6C00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tint spans 16 * 256 = 4096 entries and a level 256. Black at tint 7, level 8 is entry
        // 28672 + 2048 + 2 = 30722.
        EXPECT_EQ(ShadeEntry(c.tint * 4096 + c.level * 256 + c.value), c.expected);
    }
}

TEST_F(ShadeTableTest, RebuildsInItsOwnBlockForANewPalette) {
    uint16_t* before = Pixels().ShadeTable;
    UsePalette(MakePalette(kWhite));
    BuildShadeTable();
    EXPECT_EQ(Pixels().ShadeTable, before);
    EXPECT_EQ(ShadeEntry(2048 + kBlackValue), kWhite);
    EXPECT_EQ(ShadeEntry(kBlackValue), 0x0421);
}

TEST(ClampShadeOffset, KeepsEveryValueOfTheBitmapInsideTheTable) {
    struct Case {
        int32_t offset;
        uint16_t expected;
    };
    // The last usable offset is 32768 - 256 = 32512, where value 255 reaches the final entry. The
    // clamp must see all 32 bits: cut to 16 bits first, -1 would become 65535 and 1 << 30 would
    // become 0.
    const Case cases[] = {
        {2048, 2048}, {32512, 32512}, {32513, 32512}, {65535, 32512}, {-1, 0}, {1 << 30, 32512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ClampShadeOffset(c.offset), c.expected);
        EXPECT_LE(ClampShadeOffset(c.offset) + 255, kShadeTableEntries - 1);
    }
}

} // namespace
