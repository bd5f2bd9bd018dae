// Loading fonts: the grid worked out from the sheet's size, the sheet made transparent, and
// a sheet that cannot be loaded standing in as "System:Basic01" with its own geometry.
#include "text/text_state.h"
#include "text_fixture.h"

namespace {

// Four glyphs in cells of 3 x 2, two to a row; the sheet's corners differ, so the reader
// leaves it OPEQUE and only LoadFont makes it transparent.
const std::vector<std::string> kFourGlyphs = {
    "AB.CD.",
    ".EF.GH",
    "IJ.KL.",
    ".MN.OP",
};

struct GeometryCase {
    const char* name;
    int16_t firstCode;
    int16_t cellWidth;
    int16_t cellHeight;
    int16_t glyphsPerRow;
    int16_t lastCode;
};

TEST_F(TextTest, LoadFontCutsTheSheetIntoWholeCells) {
    WriteSheet("Test:Glyphs", kFourGlyphs);
    const GeometryCase cases[] = {
        {"two by two cells", 32, 3, 2, 2, 35},
        {"from code 0", 0, 3, 2, 2, 3},
        {"partial cells are dropped", 100, 4, 3, 1, 100},
        {"one row of single pixels", 10, 1, 4, 6, 15},
        {"a cell wider than the sheet holds no glyph", 32, 7, 2, 0, 31},
        {"a cell taller than the sheet holds no glyph", 32, 3, 5, 2, 31},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Font* font = LoadFont("Test:Glyphs", c.firstCode, c.cellWidth, c.cellHeight);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->glyphsPerRow, c.glyphsPerRow);
        EXPECT_EQ(font->firstCode, c.firstCode);
        EXPECT_EQ(font->lastCode, c.lastCode);
        EXPECT_EQ(font->cellWidth, c.cellWidth);
        EXPECT_EQ(font->cellHeight, c.cellHeight);
        EXPECT_EQ(font->spacing, 0);
        EXPECT_EQ(font->sheet->renderFlags, TRANSPARENT);
        EXPECT_EQ(BitmapWidth(font->sheet), 6);
    }
}

TEST_F(TextTest, LoadFontRefusesCellsWithoutSize) {
    WriteSheet("Test:Glyphs", kFourGlyphs);
    EXPECT_EQ(LoadFont("Test:Glyphs", 32, 0, 8), nullptr);
    EXPECT_EQ(LoadFont("Test:Glyphs", 32, 8, -1), nullptr);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(TextTest, SheetThatCannotBeLoadedTakesTheStandInImagesGeometry) {
    // 7 x 5: three cells of 3 x 2 would not fit across, two rows of two do.
    WriteSheet("System:Basic01", {"ABCDEFG", "HIJKLMN", "OPABCDE", "FGHIJKL", "MNOPABC"});
    std::vector<uint8_t> refused =
        EncodePcx8(2, 1, std::vector<uint8_t>{1, 2}.data(), Palette().data());
    refused[0] = 0; // not a PCX file any more
    WriteFile("Test:Refused", refused);

    for (const char* name : {"Test:Missing", "Test:Refused"}) {
        SCOPED_TRACE(name);
        Font* font = LoadFont(name, 32, 3, 2);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(BitmapWidth(font->sheet), 7);
        EXPECT_EQ(BitmapHeight(font->sheet), 5);
        EXPECT_EQ(font->glyphsPerRow, 2);
        EXPECT_EQ(font->lastCode, 35);
        EXPECT_EQ(font->sheet->renderFlags, TRANSPARENT);
    }
}

TEST_F(TextTest, InitFontsLoadsBothFontsAndMakesTheMainOneTheDefault) {
    // Sheets of 16 x 8 cells: the main font then covers 32-159, the tiny one 0-127.
    std::vector<std::string> rows(64, std::string(128, 'A'));
    WriteSheet("SYSTEM:MAINFONT", rows);
    WriteSheet("SYSTEM:TINYFONT", rows);
    InitFonts();
    ASSERT_NE(Text().DefaultFont, nullptr);
    ASSERT_NE(Text().TinyFont, nullptr);
    EXPECT_NE(Text().DefaultFont, Text().TinyFont);
    EXPECT_EQ(Text().DefaultFont->firstCode, 32);
    EXPECT_EQ(Text().DefaultFont->lastCode, 159);
    EXPECT_EQ(Text().TinyFont->firstCode, 0);
    EXPECT_EQ(Text().TinyFont->lastCode, 127);
    for (const Font* font : {Text().DefaultFont, Text().TinyFont}) {
        EXPECT_EQ(font->glyphsPerRow, 16);
        EXPECT_EQ(font->cellWidth, 8);
        EXPECT_EQ(font->cellHeight, 8);
    }
}

} // namespace
