// The PCX reader on hand-made bytes: stored values, line padding, runs across lines and
// planes, the corner test, early ends, and the palette's reversed order.
#include "resource_files/pcx_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pcx_bytes.h"

namespace {

// Each test builds a small PCX file in memory with PcxBytes, decodes it and compares the resulting
// bitmap or colour table with values worked out by hand. One-plane files give 8-bit pixels holding
// 255 minus the file's index, while three-plane files give 16-bit pixels with 5 bits per colour.
// SetUp prepares the arena before each test, and the bitmaps are left in it, not freed. Read
// passes the bytes on, and Pixels8 and Pixels16 copy the pixels out for comparison. Their order is
// fixed by the decoder: the corner test acts on the stored values, so expected pixels already
// include any replacement by 0.
class PcxReaderTest : public testing::Test {
  protected:
    void SetUp() override { InitMemory(); }

    // Leaves the space the next blocks come from full of 0xAB, so that a pixel the decoder
    // forgets to write cannot pass for 0.
    static void DirtyFreeSpace() {
        // The block is far larger than any bitmap tested here, and it must be freed before the
        // read so that the bitmap can be placed over the 0xAB bytes.
        void* block = AllocBlock(65536, kBlockNotCleared);
        memset(block, 0xAB, 65536);
        FreeBlock(block);
    }

    // The result may be null, so callers assert on it before they touch the bitmap.
    static Bitmap* Read(const std::vector<uint8_t>& bytes) {
        return ReadPcxImageBytes(bytes.data(), bytes.size());
    }
};

// Takes width * height bytes in one stretch, which is right only while rowBytes equals the width,
// with no padding between rows.
std::vector<uint8_t> Pixels8(const Bitmap* b) {
    const uint8_t* p = BitmapPixels(b);
    return {p, p + BitmapWidth(b) * BitmapHeight(b)};
}

// The pointer steps in 16-bit units, so this needs rowBytes to be exactly twice the width.
std::vector<uint16_t> Pixels16(const Bitmap* b) {
    const uint16_t* p = reinterpret_cast<const uint16_t*>(BitmapPixels(b));
    return {p, p + BitmapWidth(b) * BitmapHeight(b)};
}

TEST_F(PcxReaderTest, OnePlaneStoresComplementedIndicesAndDropsLinePadding) {
    // Width 3 padded to 4 bytes a line; the padding bytes must not reach the pixels.
    Bitmap* b = Read(PcxBytes(PcxSize(3, 2, 1, 4), {1, 2, 3, 0x77, 4, 5, 6, 0x55}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->depth, 8);
    EXPECT_EQ(BitmapWidth(b), 3);
    EXPECT_EQ(BitmapHeight(b), 2);
    // The row is as wide as the image, 3, and not the 4 bytes a line takes in the file.
    EXPECT_EQ(b->rowBytes, 3);
    // Index 1 is stored as 255 - 1 = 254, and index 6 as 249.
    EXPECT_EQ(Pixels8(b), (std::vector<uint8_t>{254, 253, 252, 251, 250, 249}));
    EXPECT_EQ(b->renderFlags, OPEQUE);
    EXPECT_EQ(b->shadeOffset, 2048);
}

TEST_F(PcxReaderTest, OnePlaneRunsContinueIntoTheNextLine) {
    // Six 9s fill line 0 with its padding and two pixels of line 1.
    Bitmap* b = Read(PcxBytes(PcxSize(3, 2, 1, 4), {0xC6, 9, 7, 0x42}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Pixels8(b), (std::vector<uint8_t>{246, 246, 246, 246, 246, 248}));
}

TEST_F(PcxReaderTest, RunBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> pixels;
    };
    // The first and last pixels differ in each case, so the corner test replaces nothing. Stored
    // values are complements: 0xC5 gives 0x3A. In the cut run, 0xFF asks for 63 copies of 0x20
    // where one pixel is left.
    const Case cases[] = {
        {"0xC0 consumes its value and writes nothing",
         PcxBytes(PcxSize(2, 1, 1, 2), {0xC0, 0x33, 1, 2}),
         {254, 253}},
        {"a value with both top bits set comes as a run of one",
         PcxBytes(PcxSize(2, 1, 1, 2), {0xC1, 0xC5, 0xC1, 0xFE}),
         {0x3A, 0x01}},
        {"a run past the last pixel is cut",
         PcxBytes(PcxSize(3, 1, 1, 4), {0xC2, 0x10, 0xFF, 0x20}),
         {0xEF, 0xEF, 0xDF}},
        {"the longest run", PcxBytes(PcxSize(64, 1, 1, 64), {0xFF, 0x20, 0x30}),
         [] {
             // 0xFF is a run of 63, so 0x20 fills pixels 0 to 62 as 0xDF and the plain byte 0x30
             // gives the last one, 0xCF.
             std::vector<uint8_t> v(64, 0xDF);
             v[63] = 0xCF;
             return v;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* b = Read(c.bytes);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Pixels8(b), c.pixels);
    }
}

TEST_F(PcxReaderTest, PlacedHeaderStillGivesBoundsAtTheOrigin) {
    // Both maxima are inclusive: the width is 12 - 10 + 1 = 3 and the height 21 - 20 + 1 = 2.
    // Fields not set here keep their defaults.
    PcxHeaderFields h;
    h.xmin = 10;
    h.ymin = 20;
    h.xmax = 12;
    h.ymax = 21;
    h.bytesPerLine = 4;
    Bitmap* b = Read(PcxBytes(h, {1, 2, 3, 0, 4, 5, 6, 0}));
    ASSERT_NE(b, nullptr);
    Rect expected;
    RectSet(&expected, 0, 0, 3, 2);
    // Bounds and clip rectangle both start at 0, 0: the header's position affects only the size.
    EXPECT_TRUE(RectEqual(&b->bounds, &expected));
    EXPECT_TRUE(RectEqual(&b->clipRect, &expected));
}

TEST_F(PcxReaderTest, CornerTest) {
    struct Case {
        const char* name;
        std::vector<int> indices; // 3 x 3, file indices
        uint16_t flags;
        std::vector<uint8_t> pixels;
    };
    // The corners are entries 0, 2, 6 and 8. In the first case they are 4, 4, 4 and 6, so one odd
    // corner is enough to keep the image opaque. In the second all are 4, and the centre, also 4,
    // turns to 0 with them. In the third, index 255 is already stored as 0.
    const Case cases[] = {
        {"corners differ: opaque, nothing replaced",
         {4, 1, 4, 2, 4, 3, 4, 5, 6},
         OPEQUE,
         {251, 254, 251, 253, 251, 252, 251, 250, 249}},
        {"one non-zero corner colour becomes 0 everywhere",
         {4, 1, 4, 2, 4, 3, 4, 5, 4},
         TRANSPARENT,
         {0, 254, 0, 253, 0, 252, 0, 250, 0}},
        {"corners already transparent: transparent, nothing replaced",
         {255, 1, 255, 4, 2, 4, 255, 3, 255},
         TRANSPARENT,
         {0, 254, 0, 251, 253, 251, 0, 252, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = PcxBytes(PcxSize(3, 3, 1, 4), {});
        // A plain 255 would be read as a run of 63, so each value gets a run byte of its own. The
        // 0 after each row pads its 3 pixels to 4 bytes.
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                bytes.push_back(0xC1); // every value as a run, whatever its top bits
                bytes.push_back(static_cast<uint8_t>(c.indices[row * 3 + col]));
            }
            bytes.push_back(0);
        }
        Bitmap* b = Read(bytes);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->renderFlags, c.flags);
        EXPECT_EQ(Pixels8(b), c.pixels);
    }
}

// All four corners are the same pixel, so they cannot differ. Index 7 is stored as 248 and then
// replaced by 0; index 255 is stored as 0 from the start.
TEST_F(PcxReaderTest, OneByOneIsAlwaysTransparent) {
    for (int index : {7, 255}) {
        SCOPED_TRACE(index);
        // For 7 the bytes are the pixel, a padding byte and one left over; for 255 they are a run
        // of one and a padding byte.
        Bitmap* b = Read(PcxBytes(PcxSize(1, 1, 1, 2), {index == 255 ? 0xC1 : index, index, 0}));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->renderFlags, TRANSPARENT);
        EXPECT_EQ(Pixels8(b), std::vector<uint8_t>{0});
    }
}

TEST_F(PcxReaderTest, ThreePlanesMakeFifteenBitColours) {
    // Width 3 padded to 4. Line 0: one run covers the end of the red plane and the start of
    // the green one; the blue plane ends in a run of 6 whose last 3 bytes are dropped, so
    // line 1 starts afresh.
    Bitmap* b = Read(PcxBytes(PcxSize(3, 2, 3, 4), {
                                                       0xC1, 0xFF, 0x08, 0xC3, 0x80, // red
                                                       0x10, 0x20, 0x00,             // green
                                                       0x07, 0xC6, 0xF8,             // blue
                                                       0x00, 0x00, 0x00, 0x00,       // red
                                                       0x00, 0x00, 0xC2, 0xF8,       // green
                                                       0x00, 0x00, 0xC1, 0xF8, 0,    // blue
                                                   }));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->depth, 16);
    // Three pixels of 2 bytes each.
    EXPECT_EQ(b->rowBytes, 6);
    // Each colour keeps its top 5 bits, so 0x80 gives 16 and 0x07 gives 0. Unlike one-plane
    // indices, the values are not complemented.
    const std::vector<uint16_t> expected = {
        (31 << 10) | (16 << 5) | 0, // red 0xFF, green 0x80, blue 0x07
        (1 << 10) | (2 << 5) | 31,  // 0x08, 0x10, 0xF8
        (16 << 10) | (4 << 5) | 31, // 0x80, 0x20, 0xF8
        0,
        0,
        (31 << 5) | 31,
    };
    EXPECT_EQ(Pixels16(b), expected);
    EXPECT_EQ(b->renderFlags, OPEQUE);
}

TEST_F(PcxReaderTest, ThreePlaneCornerColourBecomesTransparent) {
    // 2 x 2, bottom-right black: the corners differ.
    Bitmap* b = Read(PcxBytes(PcxSize(2, 2, 3, 2), {0xC2, 0xFF, 0xC2, 0xFF, 0xC2, 0xFF, //
                                                    0xC1, 0xFF, 0, 0xC1, 0xFF, 0, 0xC1, 0xFF, 0}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->renderFlags, OPEQUE);
    EXPECT_EQ(Pixels16(b), (std::vector<uint16_t>{0x7FFF, 0x7FFF, 0x7FFF, 0}));

    // 3 x 3 white with a magenta centre: white becomes 0, the centre stays.
    Bitmap* c = Read(
        PcxBytes(PcxSize(3, 3, 3, 4), {
                                          0xC4, 0xFF, 0xC4, 0xFF, 0xC4, 0xFF,                   //
                                          0xC4, 0xFF, 0xC1, 0xFF, 0,    0xC2, 0xFF, 0xC4, 0xFF, //
                                          0xC4, 0xFF, 0xC4, 0xFF, 0xC4, 0xFF,                   //
                                      }));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->renderFlags, TRANSPARENT);
    std::vector<uint16_t> expected(9, 0);
    expected[4] = (31 << 10) | 31;
    EXPECT_EQ(Pixels16(c), expected);
}

TEST_F(PcxReaderTest, AnEarlyEndLeavesEveryUnfinishedPixelZero) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint16_t> pixels; // 8-bit images compared through the same vector
    };
    const Case cases[] = {
        {"one plane, inside line 1",
         PcxBytes(PcxSize(3, 3, 1, 4), {1, 2, 3, 9, 4}),
         {254, 253, 252, 251, 0, 0, 0, 0, 0}},
        {"one plane, run byte without its value",
         PcxBytes(PcxSize(3, 3, 1, 4), {1, 2, 3, 9, 4, 0xC5}),
         {254, 253, 252, 251, 0, 0, 0, 0, 0}},
        {"three planes, inside the blue plane of line 1",
         PcxBytes(PcxSize(2, 2, 3, 2), {0xC1, 0xF8, 0x08, 0, 0, 0x08, 0xC1, 0xF8, //
                                        0xC2, 0xF8, 0xC2, 0xF8, 0x08}),
         {(31 << 10) | 1, (1 << 10) | 31, 0x7FFF - 30, 0}},
        {"three planes, inside the green plane of line 1",
         PcxBytes(PcxSize(2, 2, 3, 2), {0xC1, 0xF8, 0x08, 0, 0, 0x08, 0xC1, 0xF8, //
                                        0xC2, 0xF8, 0xC1, 0xF8}),
         {(31 << 10) | 1, (1 << 10) | 31, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, because the bitmap of the case before still holds its space.
        DirtyFreeSpace();
        Bitmap* b = Read(c.bytes);
        ASSERT_NE(b, nullptr);
        std::vector<uint16_t> got;
        // Widening the 8-bit pixels lets both depths share one expected vector.
        if (b->depth == 8)
            for (uint8_t v : Pixels8(b))
                got.push_back(v);
        else
            got = Pixels16(b);
        EXPECT_EQ(got, c.pixels);
        EXPECT_EQ(CheckArena(), nullptr);
    }
}

TEST_F(PcxReaderTest, PaletteEntriesAreInStoredValueOrder) {
    // Two pixels, then the byte 12 that stands before the 768 colour bytes.
    std::vector<uint8_t> bytes = PcxBytes(PcxSize(2, 1, 1, 2), {1, 2, 12});
    std::vector<uint8_t> colours(768, 0);
    // Writes at the file's index; the table is expected to hold that colour at 255 - index.
    auto set = [&](int index, int r, int g, int b) {
        colours[index * 3] = static_cast<uint8_t>(r);
        colours[index * 3 + 1] = static_cast<uint8_t>(g);
        colours[index * 3 + 2] = static_cast<uint8_t>(b);
    };
    set(0, 255, 255, 255);
    set(1, 0xF8, 0x00, 0x07);
    set(100, 0x12, 0x34, 0x56);
    set(255, 8, 16, 248);
    bytes.insert(bytes.end(), colours.begin(), colours.end());

    PaletteTable* table = ReadPcxPaletteBytes(bytes.data(), bytes.size());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count, 256);
    EXPECT_EQ(table->colours[255], 0x7FFF);
    EXPECT_EQ(table->colours[254], 0x7C00);
    // File index 100 lands at 255 - 100 = 155, with 0x12, 0x34 and 0x56 shifted right by 3 to 2, 6
    // and 10.
    EXPECT_EQ(table->colours[155], (2 << 10) | (6 << 5) | 10);
    EXPECT_EQ(table->colours[0], (1 << 10) | (2 << 5) | 31);
    EXPECT_EQ(table->colours[1], 0); // file index 254 is black
    EXPECT_GE(BlockSize(table), static_cast<int32_t>(sizeof(PaletteTable)));
    // The caller owns the table and gives it back as an arena block.
    FreeBlock(table);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(PcxReaderTest, PaletteRefusals) {
    std::vector<uint8_t> full = PcxBytes(PcxSize(2, 1, 1, 2), {1, 2, 12});
    const std::vector<uint8_t> colours(768, 0x40);
    full.insert(full.end(), colours.begin(), colours.end());
    std::vector<uint8_t> notPcx = full;
    // The first byte is the manufacturer, so this fails on the header although the colours are
    // complete.
    notPcx[0] = 11;
    std::vector<uint8_t> tooShort = full;
    // One byte less than a 128-byte header and 768 colour bytes need together.
    tooShort.resize(128 + 767);
    // Ends inside the 128-byte header.
    std::vector<uint8_t> headerOnly(full.begin(), full.begin() + 100);
    for (const std::vector<uint8_t>* bytes : {&notPcx, &tooShort, &headerOnly})
        EXPECT_EQ(ReadPcxPaletteBytes(bytes->data(), bytes->size()), nullptr);
    // The unchanged file must be accepted, which shows that the three refusals come from the
    // changes made to it.
    EXPECT_NE(ReadPcxPaletteBytes(full.data(), full.size()), nullptr);
}

} // namespace
