// The inverse colour table: seeds from the palette, growth until every colour has an entry,
// and its life beside the current palette.
#include "color/inverse_colour_table.h"

#include "colour_fixture.h"

#include <cstdlib>
#include <vector>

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

// The growth as written, pass by pass over the whole cube: every colour filled before the
// pass claims its first free neighbour (blue + 1, blue - 1, red - 1, red + 1, green + 1,
// green - 1), in ascending order of colour; what a pass claims claims only from the next.
std::vector<uint8_t> GrowthByWholePasses(const PaletteTable* palette) {
    std::vector<uint8_t> table(kInverseTableColours, 0);
    std::vector<uint8_t> filled(kInverseTableColours, 0); // 0 free, 1 may claim, 2 claimed now
    for (int i = 0; i < kPaletteColours; ++i) {
        table[palette->colours[i] & 0x7FFF] = static_cast<uint8_t>(i);
        filled[palette->colours[i] & 0x7FFF] = 1;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < kInverseTableColours; ++c) {
            if (filled[c] != 1)
                continue;
            const int r = c >> 10, g = (c >> 5) & 31, b = c & 31;
            const int tries[6][2] = {{b < 31, c + 1},    {b > 0, c - 1},   {r > 0, c - 1024},
                                     {r < 31, c + 1024}, {g < 31, c + 32}, {g > 0, c - 32}};
            for (const auto& [inside, n] : tries)
                if (inside && filled[n] == 0) {
                    table[n] = table[c];
                    filled[n] = 2;
                    changed = true;
                    break;
                }
        }
        for (uint8_t& f : filled)
            f = f != 0 ? 1 : 0;
    }
    return table;
}

TEST_F(InverseColourTableTest, MatchesTheGrowthPassByPassForAnyPalette) {
    struct Case {
        const char* name;
        uint32_t seed;
        int distinct; // how many different colours the palette draws from
    };
    const Case cases[] = {
        {"a few colours", 7, 3},
        {"a dozen, repeated", 11, 12},
        {"the whole palette", 12345, 256},
        {"clustered in one corner", 99, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t seed = c.seed;
        auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        std::vector<uint16_t> colours;
        for (int i = 0; i < std::abs(c.distinct); ++i)
            colours.push_back(
                static_cast<uint16_t>(c.distinct > 0 ? next() & 0x7FFF : (next() & 0x0C63)));
        PaletteTable* palette = MakePalette(0);
        for (int i = 0; i < kPaletteColours; ++i)
            palette->colours[i] = colours[next() % colours.size()];
        Handle table = BuildInverseColourTable(palette);
        ASSERT_NE(table, nullptr);
        const std::vector<uint8_t> expected = GrowthByWholePasses(palette);
        for (int32_t colour = 0; colour < kInverseTableColours; ++colour)
            ASSERT_EQ(Bytes(table)[colour], expected[colour]) << "colour " << colour;
        FreeHandle(table);
    }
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
