// The inverse colour table: seeds from the palette, growth until every colour has an entry,
// and its life beside the current palette.
#include "color/inverse_colour_table.h"

#include "colour_fixture.h"

namespace {

constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kBlack = 0x0000;

const uint8_t* Bytes(Handle table) {
    return static_cast<const uint8_t*>(table->data);
}

using InverseColourTableTest = ColourTest;

TEST_F(InverseColourTableTest, OneColourPaletteGivesEntry255Everywhere) {
    Handle table = BuildInverseColourTable(MakePalette(0x1234));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(HandleSize(table), 65536);
    for (int32_t c = 0; c < kInverseTableColours; ++c) {
        ASSERT_EQ(Bytes(table)[c], 255) << "colour " << c;
    }
}

TEST_F(InverseColourTableTest, TwoColoursSplitTheCubeBetweenTheirHighestEntries) {
    // Black only at entry 3, white at every other entry: 255 is white's highest entry.
    Handle table = BuildInverseColourTable(MakePalette(kWhite, {{3, kBlack}}));
    ASSERT_NE(table, nullptr);
    const uint8_t* bytes = Bytes(table);
    struct Case {
        const char* name;
        uint16_t colour;
        uint8_t entry;
    };
    const Case cases[] = {
        {"black itself", kBlack, 3},
        {"white itself", kWhite, 255},
        {"one blue step from black", 0x0001, 3},
        {"one red step from black", 0x0400, 3},
        {"near black grey", 0x0421, 3},
        {"one blue step from white", 0x7FFE, 255},
        {"one green step from white", 0x7FDF, 255},
        {"near white grey", 0x7BDE, 255},
        // The middle of the grey axis, where the two regions meet.
        {"grey 15", 0x3DEF, 3},
        {"grey 16", 0x4210, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytes[c.colour], c.entry);
    }
    int black = 0;
    for (int32_t c = 0; c < kInverseTableColours; ++c) {
        ASSERT_TRUE(bytes[c] == 3 || bytes[c] == 255) << "colour " << c;
        black += bytes[c] == 3;
    }
    // Worked out with a separate, unoptimised run of the growth passes;
    // letting colours claimed in a pass claim again in that pass gives a different split.
    EXPECT_EQ(black, 17503);
}

TEST_F(InverseColourTableTest, TheLowerColourClaimsFirstWithinAPass) {
    // Blue 1 lies between black (entry 7) and blue 2 (entry 255): black, scanned first,
    // claims it through its first neighbour, blue + 1.
    Handle table = BuildInverseColourTable(MakePalette(0x0002, {{7, kBlack}}));
    ASSERT_NE(table, nullptr);
    const uint8_t* bytes = Bytes(table);
    EXPECT_EQ(bytes[0x0001], 7);
    EXPECT_EQ(bytes[0x0003], 255);
    EXPECT_EQ(bytes[0x0020], 7);
    EXPECT_EQ(bytes[0x0022], 255);
}

TEST_F(InverseColourTableTest, AFullArenaGivesNoTableInsteadOfEndingTheProgram) {
    UsePalette(MakePalette(kWhite, {{7, kBlack}}));
    for (int32_t size = 1 << 20; size >= 1024; size /= 2)
        while (ArenaCanPlace(size))
            AllocBlock(size, kBlockNotCleared);
    ASSERT_FALSE(ArenaCanPlace(2 * kInverseTableColours));
    EXPECT_EQ(BuildInverseColourTable(Colours().currentPalette), nullptr);
    EXPECT_EQ(GetInverseColourTable(), nullptr);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(InverseColourTableTest, IsBuiltOnceForTheCurrentPaletteAndDroppedWithIt) {
    UsePalette(MakePalette(kWhite, {{7, kBlack}}));
    Handle first = GetInverseColourTable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetInverseColourTable(), first);
    EXPECT_EQ(Bytes(first)[kBlack], 7);

    DiscardInverseColourTable();
    UsePalette(MakePalette(kWhite, {{9, kBlack}}));
    Handle second = GetInverseColourTable();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Bytes(second)[kBlack], 9);
}

} // namespace
