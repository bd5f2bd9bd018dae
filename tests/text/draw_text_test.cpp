// Drawing glyphs into a small target with a sentinel border: glyphs land cell by cell in code
// order, their transparent pixels skipped, cut at the clip rectangle; codes the font has no
// cell for draw nothing but still move the pen by a cell.
#include "text/draw_text.h"
#include "text/text_state.h"

#include "text_fixture.h"

namespace {

// Four cells of 3 x 2, two to a row, numbered left to right and then down: the third is "IJ." over
// ".MN". Each letter occurs once, so a misplaced or swapped pixel shows up in the picture.
const std::vector<std::string> kFourGlyphs = {
    "AB.CD.",
    ".EF.GH",
    "IJ.KL.",
    ".MN.OP",
};

// The frame of '#' is outside the clip rectangle, which leaves 12 x 4 pixels that can be drawn on.
const std::vector<std::string> kUntouched = {
    "##############", "#            #", "#            #",
    "#            #", "#            #", "##############",
};

// The four glyphs side by side from (1, 1).
const std::vector<std::string> kAllFourAtTheTop = {
    "##############", "#AB CD IJ KL #", "# EF GH MN OP#",
    "#            #", "#            #", "##############",
};

class DrawTextTest : public TextTest {
  protected:
    void SetUp() override {
        // The base class has to run first, because it sets up the content directory that the sheet
        // is written into.
        TextTest::SetUp();
        WriteSheet("Test:Glyphs", kFourGlyphs);
    }

    // The sheet's four cells stand for firstCode to firstCode + 3.
    Font* GlyphFont(int16_t firstCode) { return LoadFont("Test:Glyphs", firstCode, 3, 2); }
};

struct TextCase {
    const char* name;
    int16_t firstCode;
    // Added to the cell width for each character, in fixed point, whereas the pen and advance
    // fields below are whole pixels.
    Fixed spacing;
    const char* text;
    int penX;
    int penY;
    int advance;
    std::vector<std::string> picture;
};

// In the case starting at code 126, the cells stand for 126 to 129. Byte 0x7F draws the second
// cell, but 0x80 and 0x81 are read as -128 and -127 and draw nothing. Read as unsigned, they would
// have drawn the third and fourth cells.
TEST_F(DrawTextTest, DrawsEachByteAsOneCell) {
    // The clip rectangle covers columns 1 to 12 and rows 1 to 4. A glyph at (11, 4) would fill
    // columns 11 to 13 and rows 4 to 5, so only its "AB" remains. At (-1, 0) only the bottom right
    // pixel of the second glyph, the "H", falls inside. With a spacing of 2 each character
    // advances 3 + 2 = 5, the last one included, which gives 10 for two.
    const TextCase cases[] = {
        {"codes in order", 32, 0, " !\"#", 1, 1, 12, kAllFourAtTheTop},
        {"codes outside the font still advance",
         32,
         0,
         "\x1F!\xC8$",
         1,
         1,
         12,
         {
             "##############",
             "#   CD       #",
             "#    GH      #",
             "#            #",
             "#            #",
             "##############",
         }},
        {"bytes from 128 are negative codes",
         126,
         0,
         "\x7F\x80\x81",
         1,
         1,
         9,
         {
             "##############",
             "#CD          #",
             "# GH         #",
             "#            #",
             "#            #",
             "##############",
         }},
        {"spacing widens the advance",
         32,
         2 * kFixedOne,
         " !",
         1,
         1,
         10,
         {
             "##############",
             "#AB   CD     #",
             "# EF   GH    #",
             "#            #",
             "#            #",
             "##############",
         }},
        {"cut at the clip rectangle's right and bottom",
         32,
         0,
         " ",
         11,
         4,
         3,
         {
             "##############",
             "#            #",
             "#            #",
             "#            #",
             "#          AB#",
             "##############",
         }},
        {"cut at the clip rectangle's left and top",
         32,
         0,
         "!",
         -1,
         0,
         3,
         {
             "##############",
             "#H           #",
             "#            #",
             "#            #",
             "#            #",
             "##############",
         }},
        {"an empty string changes nothing", 32, 0, "", 1, 1, 0, kUntouched},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole target is compared, so glyphs from the previous case must be gone.
        ResetTarget();
        // Each case loads its own font, so the spacing set below does not carry over into the
        // next.
        Font* font = GlyphFont(c.firstCode);
        ASSERT_NE(font, nullptr);
        font->spacing = c.spacing;
        Point2 pen = Pen(c.penX, c.penY);
        DrawText(font, c.text, target, &pen);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(pen.x, (c.penX + c.advance) * kFixedOne);
        EXPECT_EQ(pen.y, c.penY * kFixedOne);
    }
}

TEST_F(DrawTextTest, PartialRowOfCellsBelowTheLastWholeOneDrawsNothing) {
    std::vector<std::string> rows = kFourGlyphs;
    // Five rows of pixels hold two whole rows of cells, so the font still ends at code 35. '$' and
    // '%' are 36 and 37, which the incomplete third row would have supplied.
    rows.push_back("QRSTUV");
    WriteSheet("Test:Partial", rows);
    Font* font = LoadFont("Test:Partial", 32, 3, 2);
    Point2 pen = Pen(1, 1);
    DrawText(font, "$%", target, &pen);
    EXPECT_EQ(Picture(), kUntouched);
    EXPECT_EQ(pen.x, 7 * kFixedOne);
}

TEST_F(DrawTextTest, FontFromCodeZeroDrawsCodeZero) {
    Font* font = GlyphFont(0);
    Point2 pen = Pen(1, 1);
    // Code 0 would end a string, so the codes are passed one by one. Codes -1 and 4 lie just
    // outside the font and leave gaps of one cell. Five cells of 3 take the pen from 1 to 16.
    for (int16_t code : {0, 1, -1, 3, 4}) {
        DrawChar(font, code, target, &pen);
    }
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "##############",
                             "#AB CD    KL #",
                             "# EF GH    OP#",
                             "#            #",
                             "#            #",
                             "##############",
                         }));
    EXPECT_EQ(pen.x, 16 * kFixedOne);
}

TEST_F(DrawTextTest, NullFontMeansTheDefaultFont) {
    Point2 pen = Pen(1, 1);
    DrawText(nullptr, "!", target, &pen);
    EXPECT_EQ(Picture(), kUntouched);
    EXPECT_EQ(pen.x, 1 * kFixedOne) << "no font at all: nothing moves";

    Text().DefaultFont = GlyphFont(32);
    DrawText(nullptr, " !\"#", target, &pen);
    EXPECT_EQ(Picture(), kAllFourAtTheTop);
}

TEST_F(DrawTextTest, RegionClipsTheGlyphs) {
    Font* font = GlyphFont(32);
    Region* region = RegionNew(1);
    // The right and bottom edges are exclusive, so this leaves columns 3 to 7 of row 1. "CD" lies
    // at 4 and 5 and "I" at 7, while "J" at 8 is cut off, as is the glyphs' whole second row.
    RectSet(&region->bounds, 3, 1, 8, 2);
    *static_cast<Rect*>(region->rectangles->data) = region->bounds;
    // The rectangle was written straight into the region's storage, so the count has to be set by
    // hand to match.
    region->count = 1;
    Point2 pen = Pen(1, 1);
    DrawText(font, " !\"#", target, &pen, region);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "##############",
                             "#   CD I     #",
                             "#            #",
                             "#            #",
                             "#            #",
                             "##############",
                         }));
    RegionFree(region);
}

TEST_F(DrawTextTest, PenKeepsItsFractionAndItsHeight) {
    Font* font = GlyphFont(32);
    // The pen starts at 1.5. One character without a cell and one with a cell add 3 each, giving
    // 7.5.
    Point2 pen{kFixedOne + kFixedOne / 2, kFixedOne / 4};
    DrawText(font, "\x01 ", target, &pen);
    EXPECT_EQ(pen.x, 7 * kFixedOne + kFixedOne / 2);
    EXPECT_EQ(pen.y, kFixedOne / 4);
}

TEST_F(DrawTextTest, PenAdvanceWrapsInSixteenBits) {
    Font* font = GlyphFont(32);
    // The whole part goes from 32766 to 32769, which wraps to 32769 - 65536 = -32767, while the
    // fraction of 5 is kept. Code 1 has no cell, so only the pen is affected.
    Point2 pen{IntToFixed(32766) + 5, 0};
    DrawChar(font, 1, target, &pen);
    EXPECT_EQ(pen.x, IntToFixed(-32767) + 5);
}

TEST_F(DrawTextTest, NumbersDrawTheirDigitsInOrder) {
    // The minus sign comes before '1' in the character set and so has no cell. For -21 it leaves a
    // gap of 3 pixels, then '2' lands at 4 and '1' at 7, and the advance is 9.
    Font* digits = GlyphFont('1'); // cells for '1' to '4'
    struct NumberCase {
        int32_t value;
        int advance;
        std::vector<std::string> picture;
    };
    const NumberCase cases[] = {
        {1234, 12, kAllFourAtTheTop},
        {-21,
         9,
         {
             "##############",
             "#   CD AB    #",
             "#    GH EF   #",
             "#            #",
             "#            #",
             "##############",
         }},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.value);
        ResetTarget();
        Point2 pen = Pen(1, 1);
        DrawNumber(digits, c.value, target, &pen);
        EXPECT_EQ(Picture(), c.picture);
        EXPECT_EQ(pen.x, (1 + c.advance) * kFixedOne);
    }
}

} // namespace
