// The start-up palette, replacing the palette, and the NEWPALETTE command, on small
// content trees of palette images.
#include "color/colour_settings.h"
#include "color/inverse_colour_table.h"
#include "colour_fixture.h"
#include "commands/commands.h"
#include "commands/palette_command.h"
#include "deflang/keyword_table.h"
#include "image_content_tree.h"
#include "pixels/pixel_state.h"

#include <cstring>

namespace {

// Stored entry 255 - i holds the file's colour i.
void ExpectPaletteOf(const PaletteTable* palette, const FilePalette& file) {
    // An ASSERT leaves only this helper, which avoids reading through a null palette; the calling
    // test carries on.
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->count, 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(palette->colours[255 - i], ProgramColour(file[i])) << "file index " << i;
    }
}

void ExpectPlainShadesOf(const PaletteTable* palette) {
    ASSERT_NE(Pixels().ShadeTable, nullptr);
    for (int v = 0; v < 256; ++v) {
        ASSERT_EQ(Pixels().ShadeTable[kShadeTableHeaderWords + 2048 + v], palette->colours[v]) << v;
    }
}

class PalettesTest : public ColourTest {
  protected:
    void WritePalette(const std::string& name, const FilePalette& palette) {
        // The image is just two pixels, since only its palette matters to these tests.
        tree.WriteIndexed(name, 2, 1, {0, 1}, palette);
    }
    ImageContentTree tree;
};

TEST_F(PalettesTest, StartsWithTheSystemPalette) {
    WritePalette("System:SysPlt", ShiftedPalette(3));
    InitColourTables();
    ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(3));
    EXPECT_EQ(Colours().shadingPalette, Colours().currentPalette);
    EXPECT_EQ(Colours().tintColour, 0x7C00);
    // Start-up leaves the inverse table unbuilt; it is made when GetInverseColourTable is first
    // called.
    EXPECT_EQ(Colours().inverseTable, nullptr);
    ExpectPlainShadesOf(Colours().currentPalette);
}

TEST_F(PalettesTest, StartsWithAGreyRampWithoutTheSystemPalette) {
    InitColourTables();
    const PaletteTable* palette = Colours().currentPalette;
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->count, 256);
    EXPECT_EQ(palette->colours[0], 0x0000);
    // The checked entries fit v >> 3 in each 5-bit channel: 8 gives 1, or 0x0421; 128 gives 16, or
    // 0x4210; 255 gives 31, or 0x7FFF.
    EXPECT_EQ(palette->colours[8], 0x0421);
    EXPECT_EQ(palette->colours[128], 0x4210);
    EXPECT_EQ(palette->colours[255], 0x7FFF);
    ExpectPlainShadesOf(palette);
}

TEST_F(PalettesTest, SetPaletteReplacesPaletteShadesAndInverseTable) {
    WritePalette("System:SysPlt", ShiftedPalette(0));
    WritePalette("Dusk:Palette", ShiftedPalette(5));
    InitColourTables();
    uint16_t* shades = Pixels().ShadeTable;
    ASSERT_NE(GetInverseColourTable(), nullptr);

    SetPalette("Dusk:Palette");
    ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(5));
    EXPECT_EQ(Colours().shadingPalette, Colours().currentPalette);
    EXPECT_EQ(Pixels().ShadeTable, shades);
    ExpectPlainShadesOf(Colours().currentPalette);
    // The next remap matches colours against the new palette.
    EXPECT_EQ(Colours().inverseTable, nullptr);
    Handle inverse = GetInverseColourTable();
    ASSERT_NE(inverse, nullptr);
    uint16_t colour = ProgramColour(ShiftedPalette(5)[40]);
    EXPECT_EQ(static_cast<uint8_t*>(inverse->data)[colour], 255 - 40);
}

TEST_F(PalettesTest, ThePaletteAgainKeepsItsTablesAndReplacedTablesAreFreed) {
    WritePalette("System:SysPlt", ShiftedPalette(0));
    WritePalette("Copy:SysPlt", ShiftedPalette(0));
    WritePalette("Dusk:Palette", ShiftedPalette(5));
    InitColourTables();
    const PaletteTable* palette = Colours().currentPalette;
    Handle inverse = GetInverseColourTable();
    ASSERT_NE(inverse, nullptr);
    // Measured with the inverse table already built, so its first allocation does not count as a
    // loss.
    const int32_t freeBytes = Arena()->freeBytes;
    // The same colours under another name: nothing is rebuilt and nothing is kept twice.
    for (int i = 0; i < 3; ++i) {
        SetPalette("Copy:SysPlt");
        EXPECT_EQ(Colours().currentPalette, palette);
        EXPECT_EQ(GetInverseColourTable(), inverse);
        EXPECT_EQ(Arena()->freeBytes, freeBytes);
    }
    // Real changes, each followed by a remap, leave the arena as full as one change does.
    SetPalette("Dusk:Palette");
    ASSERT_NE(GetInverseColourTable(), nullptr);
    const int32_t afterOneChange = Arena()->freeBytes;
    // The first turn goes back to the system palette and the twentieth (i = 19) ends on Dusk, the
    // state in which the free bytes were measured. The remap on each turn gives the next change an
    // inverse table to free.
    for (int i = 0; i < 20; ++i) {
        SetPalette(i % 2 == 0 ? "System:SysPlt" : "Dusk:Palette");
        ASSERT_NE(GetInverseColourTable(), nullptr);
    }
    EXPECT_EQ(Arena()->freeBytes, afterOneChange);
    ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(5));
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(PalettesTest, AMissingOrUnreadablePaletteChangesNothing) {
    WritePalette("System:SysPlt", ShiftedPalette(0));
    tree.WriteUnreadable("Broken:Palette");
    InitColourTables();
    const PaletteTable* before = Colours().currentPalette;
    Handle inverse = GetInverseColourTable();
    for (const char* name : {"Missing:Palette", "Broken:Palette"}) {
        SCOPED_TRACE(name);
        SetPalette(name);
        EXPECT_EQ(Colours().currentPalette, before);
        // Reads the field directly, because GetInverseColourTable would build a new table if the
        // old one had been dropped and could hide the loss.
        EXPECT_EQ(Colours().inverseTable, inverse);
        ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(0));
        ExpectPlainShadesOf(before);
    }
}

class NewPaletteTest : public PalettesTest {
  protected:
    // The order matters: the base set-up renews the arena, the keyword table has to exist before
    // the command is registered in it, and the system palette has to be on disk before
    // InitColourTables looks for it.
    void SetUp() override {
        PalettesTest::SetUp();
        InitKeywordTable();
        WritePalette("System:SysPlt", ShiftedPalette(0));
        RegisterPaletteCommand();
        InitColourTables();
    }
    // Runs the handler on a block's items (the text behind its '{').
    static int32_t RunBlock(const char* items, const char** rest) {
        TextCursor cursor = items;
        // The handler moves the cursor it is given, so afterwards the cursor marks where reading
        // stopped.
        int32_t result = NewPaletteHandler(cursor);
        *rest = cursor;
        return result;
    }
};

TEST_F(NewPaletteTest, IsRegisteredWithItsHandler) {
    // The fixture registers the palette command last, so its entry is the newest in the table.
    const Keyword* entry = KeywordEntry(KeywordCount() - 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->name, "NEWPALETTE");
    EXPECT_EQ(entry->handler, &NewPaletteHandler);
}

TEST_F(NewPaletteTest, TheLastLoadablePaletteOfTheBlockStays) {
    WritePalette("Pal:First", ShiftedPalette(1));
    WritePalette("Pal:Second", ShiftedPalette(2));
    struct Case {
        const char* name;
        const char* items;
        int shift;
    };
    const Case cases[] = {
        {"two palettes", "FILENAME Pal:First\r FILENAME \"Pal:Second\"\r}\rNEXT", 2},
        {"a missing one after a good one", "FILENAME Pal:Second\rFILENAME Pal:None\r}\rNEXT", 2},
        {"lower-case items", "filename Pal:First }\rNEXT", 1},
        {"an empty block", "}\rNEXT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the system palette before each case; the empty block's expected shift of 0
        // depends on it.
        InitColourTables();
        const char* rest = nullptr;
        EXPECT_EQ(RunBlock(c.items, &rest), 0);
        EXPECT_STREQ(rest, "\rNEXT");
        ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(c.shift));
        ExpectPlainShadesOf(Colours().currentPalette);
    }
}

TEST_F(NewPaletteTest, EndsAtTheFirstOtherKeywordAndConsumesIt) {
    WritePalette("Pal:First", ShiftedPalette(1));
    const char* rest = nullptr;
    // RENDERMODE ends the block without a '}'. No Pal:Other is written, and a missing palette
    // would change nothing, so it is the remaining text that proves the second FILENAME was not
    // read.
    RunBlock("FILENAME Pal:First RENDERMODE FILENAME Pal:Other", &rest);
    EXPECT_STREQ(rest, " FILENAME Pal:Other");
    ExpectPaletteOf(Colours().currentPalette, ShiftedPalette(1));
}

} // namespace
