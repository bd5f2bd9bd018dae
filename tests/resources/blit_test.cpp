// Blits and fills drawn into small targets whose one-pixel border lies outside the clip
// rectangle and holds a sentinel: the interior is checked against hand-worked placements and
// the border must come through untouched.
#include "pixels/pixel_state.h"
#include "resources/blit.h"

#include <gtest/gtest.h>

#include <vector>

#include "color/shade_table.h"

namespace {

// Draws into small bitmaps and compares every pixel with an expected value. Target supplies a
// bitmap full of sentinels with a clip rectangle one pixel inside its edges, and Source one whose
// pixels are all different, so a shifted or clipped copy can be recognised pixel by pixel.
// ExpectPixels then asks a function for each position and takes -1 to mean that the sentinel must
// still be there. Sources of 8 bits reach 16-bit targets through the global ShadeTable, which the
// fixture replaces for each test and puts back afterwards.
constexpr uint16_t kSentinel16 = 0x2A5A;
// 165 in decimal, well above the source values used here: a 5 x 3 source ends at 16 * 3 + 5 = 53,
// so a stray copy cannot pass for the border.
constexpr uint8_t kSentinel8 = 0xA5;

// Shade entry e is (5e + 1) mod 32768: all different, so a wrong offset shows.
uint16_t ShadeEntry(int e) {
    // The mask is the modulo. Since 5 is odd, no two of the 32768 entries share a value; entry
    // 6554 gives 32771, which wraps to 3.
    return static_cast<uint16_t>((e * 5 + 1) & 0x7FFF);
}

class BlitTest : public testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        saved = Pixels().ShadeTable;
        shades.assign(kShadeTableHeaderWords + 32768, 0);
        shades[0] = 32768;
        for (int e = 0; e < 32768; ++e)
            shades[kShadeTableHeaderWords + e] = ShadeEntry(e);
        Pixels().ShadeTable = shades.data();
    }
    void TearDown() override { Pixels().ShadeTable = saved; }

    // A (width + 2) x (height + 2) bitmap full of the sentinel, clipped to its interior.
    static Bitmap* Target(int width, int height, int16_t depth) {
        Rect r;
        RectSet(&r, 0, 0, static_cast<int16_t>(width + 2), static_cast<int16_t>(height + 2));
        Bitmap* b = CreateBitmap(&r, depth);
        for (int y = 0; y < height + 2; ++y)
            for (int x = 0; x < width + 2; ++x)
                Set(b, x, y, depth == 16 ? kSentinel16 : kSentinel8);
        // The clip is in the bitmap's own coordinates with right and bottom exclusive: a 7 x 4
        // interior lies in a 9 x 6 bitmap and is clipped to (1, 1)-(8, 5).
        RectSet(&b->clipRect, 1, 1, static_cast<int16_t>(width + 1),
                static_cast<int16_t>(height + 1));
        return b;
    }

    // A source whose pixel (x, y) is 16 * (y + 1) + x + 1: never 0, all different.
    static Bitmap* Source(int width, int height, int16_t depth) {
        // Pixel (0, 0) is 17 and pixel (3, 2) is 52. Values stay distinct only up to 16 columns,
        // and 8-bit sources must also be low enough for them to fit a byte.
        Rect r;
        RectSet(&r, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
        Bitmap* b = CreateBitmap(&r, depth);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(b, x, y, static_cast<uint16_t>(16 * (y + 1) + x + 1));
        return b;
    }

    // rowBytes counts bytes, so the row is found before the pointer is taken as 16-bit pixels.
    // Neither bounds nor clip is checked; callers must stay inside the bitmap.
    static uint16_t Get(const Bitmap* b, int x, int y) {
        const uint8_t* row = BitmapPixels(b) + y * b->rowBytes;
        return b->depth == 16 ? reinterpret_cast<const uint16_t*>(row)[x] : row[x];
    }
    // Ignores the clip rectangle, which lets the helpers fill the border too. An 8-bit bitmap
    // keeps only the low byte of the value.
    static void Set(Bitmap* b, int x, int y, uint16_t v) {
        uint8_t* row = BitmapPixels(b) + y * b->rowBytes;
        if (b->depth == 16)
            reinterpret_cast<uint16_t*>(row)[x] = v;
        else
            row[x] = static_cast<uint8_t>(v);
    }

    // Every pixel of the target against an expectation: a value, or -1 for "untouched".
    template <typename Expect> static void ExpectPixels(const Bitmap* target, Expect expect) {
        const uint16_t sentinel = target->depth == 16 ? kSentinel16 : kSentinel8;
        int wrong = 0;
        for (int y = 0; y < BitmapHeight(target); ++y) {
            for (int x = 0; x < BitmapWidth(target); ++x) {
                int want = expect(x, y);
                uint16_t need = want < 0 ? sentinel : static_cast<uint16_t>(want);
                // The count goes up only for a mismatch, because the comparison comes first. Three
                // failures are reported for each target; further ones stay silent, as the test has
                // failed already.
                if (Get(target, x, y) != need && wrong++ < 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Get(target, x, y)
                                  << ", expected " << need;
            }
        }
    }

    // Backing storage of ShadeTable: the header words, then the 32768 entries.
    std::vector<uint16_t> shades;
    uint16_t* saved = nullptr;
};

// Takes int so that the tables below need no casts; the edges are narrowed to 16 bits and must fit
// them.
Rect PixelRect(int left, int top, int right, int bottom) {
    Rect r;
    RectSet(&r, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom));
    return r;
}

// Left and top are included, right and bottom are not. An empty rectangle therefore contains no
// pixel, and PixelRect(0, 0, 0, 0) serves as "nothing drawn" in the tables.
bool Inside(const Rect& r, int x, int y) {
    return x >= FixedToInt(r.left) && x < FixedToInt(r.right) && y >= FixedToInt(r.top) &&
           y < FixedToInt(r.bottom);
}

TEST_F(BlitTest, FillRectFillsOnlyInsideTheClipRectangle) {
    // The cases start at even and odd columns with even and odd widths. The one outside begins at
    // column 8, which is already excluded because the clip's right edge is exclusive.
    struct Case {
        const char* name;
        Rect rect;
        Rect filled; // worked by hand against the clip (1, 1)-(8, 5)
    };
    const Case cases[] = {
        {"crosses the top-left edge", PixelRect(-3, -2, 4, 3), PixelRect(1, 1, 4, 3)},
        {"even left and width", PixelRect(2, 2, 6, 4), PixelRect(2, 2, 6, 4)},
        {"odd left and width", PixelRect(3, 1, 6, 5), PixelRect(3, 1, 6, 5)},
        {"covers everything", PixelRect(-100, -100, 100, 100), PixelRect(1, 1, 8, 5)},
        {"outside", PixelRect(8, 1, 12, 5), PixelRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = Target(7, 4, 16);
        FillRect(target, &c.rect, 0x1234);
        ExpectPixels(target, [&](int x, int y) { return Inside(c.filled, x, y) ? 0x1234 : -1; });
    }
}

TEST_F(BlitTest, WideFillsKeepToTheirRectangle) {
    // Runs long enough to go in 16-byte stores, with every remainder; black, whose two bytes
    // agree, goes as a byte fill. The clip is (1, 1)-(20, 4).
    struct Case {
        const char* name;
        // Sixteen pixels are 32 bytes, two full stores; nineteen leave 6 bytes after two stores,
        // and eleven leave 6 after one.
        Rect rect;
        uint16_t colour;
    };
    const Case cases[] = {
        {"sixteen pixels", PixelRect(2, 1, 18, 3), 0x1234},
        {"nineteen pixels", PixelRect(1, 2, 20, 4), 0x1234},
        {"eleven pixels from an odd column", PixelRect(3, 1, 14, 4), 0x7C00},
        {"black", PixelRect(2, 1, 13, 4), 0x0000},
        {"black to the clip", PixelRect(-5, -5, 50, 50), 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = Target(19, 3, 16);
        Rect filled;
        // The expected area is computed here: the black fill of (-5, -5)-(50, 50) comes down to
        // (1, 1)-(20, 4).
        RectIntersect(&c.rect, &target->clipRect, &filled);
        FillRect(target, &c.rect, c.colour);
        ExpectPixels(target, [&](int x, int y) { return Inside(filled, x, y) ? c.colour : -1; });
    }
}

TEST_F(BlitTest, FillOfWholeRowsStopsAtTheRowsGiven) {
    // Whole rows lie back to back in the pixels and go as one run: rows 2 to 4 of a 12 x 7
    // bitmap clipped to its bounds, the rows above and below untouched.
    for (uint16_t colour : {uint16_t{0x0000}, uint16_t{0x0421}}) {
        SCOPED_TRACE(colour);
        Bitmap* target = Target(10, 5, 16);
        // With the usual clip no row would be filled from edge to edge, so the clip is opened to
        // the whole bitmap.
        target->clipRect = target->bounds;
        // Left and right reach beyond the bitmap, so clipping leaves all 12 columns and only the
        // row limits matter to the expectation.
        const Rect rows = PixelRect(-1, 2, 40, 5);
        FillRect(target, &rows, colour);
        ExpectPixels(target, [&](int, int y) { return y >= 2 && y < 5 ? colour : -1; });
    }
}

TEST_F(BlitTest, FillBitmapIgnoresTheClipRectangle) {
    Bitmap* target = Target(5, 3, 16);
    FillBitmap(target, 0x0421);
    // The expectation holds for the border as well, so a fill that stopped at the clip would fail.
    ExpectPixels(target, [](int, int) { return 0x0421; });
}

TEST_F(BlitTest, FillsLeaveEightBitBitmapsAlone) {
    Bitmap* target = Target(4, 4, 8);
    const Rect all = PixelRect(0, 0, 6, 6);
    // The low byte of this colour is 0xFF, not the sentinel 0xA5, so a fill that merely cut the
    // colour down to a byte would still be noticed.
    FillBitmap(target, 0x7FFF);
    FillRect(target, &all, 0x7FFF);
    ExpectPixels(target, [](int, int) { return -1; });
}

TEST_F(BlitTest, DrawBitmapPlacesAndClips) {
    // Source 4 x 3, target interior (1, 1)-(7, 5).
    struct Case {
        const char* name;
        // Where the top-left of the source, or of the source rectangle, lands in the target. A
        // fraction is dropped: 1.5 draws at column 1.
        Fixed x, y;
        bool withSourceRect;
        // The position belongs to this rectangle's own corner even where it lies outside the
        // source. With top -1 drawn at y = 1, source row 0 appears at y = 2.
        Rect sourceRect;
        bool withClip;
        Rect clip;
        Rect drawn;           // destination pixels written
        // For a position of -1, target column 1 shows source column 1 - (-1) = 2, and rows work
        // the same way.
        int sourceX, sourceY; // source pixel shown at drawn's top-left
    };
    // Fills the columns a case does not use; the flags beside it decide whether a pointer or
    // nullptr is passed.
    const Rect none = {};
    const Case cases[] = {
        {"inside", IntToFixed(2), IntToFixed(1), false, none, false, none, PixelRect(2, 1, 6, 4), 0,
         0},
        {"negative position", IntToFixed(-1), IntToFixed(-1), false, none, false, none,
         PixelRect(1, 1, 3, 2), 2, 2},
        {"over the bottom-right", IntToFixed(5), IntToFixed(3), false, none, false, none,
         PixelRect(5, 3, 7, 5), 0, 0},
        {"wholly left of the clip", IntToFixed(-4), IntToFixed(1), false, none, false, none,
         PixelRect(0, 0, 0, 0), 0, 0},
        {"wholly right of the clip", IntToFixed(7), IntToFixed(1), false, none, false, none,
         PixelRect(0, 0, 0, 0), 0, 0},
        {"caller clip", IntToFixed(1), IntToFixed(1), false, none, true, PixelRect(2, 2, 4, 3),
         PixelRect(2, 2, 4, 3), 1, 1},
        {"caller clip outside the target's", IntToFixed(1), IntToFixed(1), false, none, true,
         PixelRect(-5, -5, 2, 2), PixelRect(1, 1, 2, 2), 0, 0},
        {"source rectangle", IntToFixed(3), IntToFixed(2), true, PixelRect(1, 1, 3, 3), false, none,
         PixelRect(3, 2, 5, 4), 1, 1},
        {"half-pixel position", IntToFixed(1) + kFixedOne / 2, IntToFixed(1), false, none, false,
         none, PixelRect(1, 1, 5, 4), 0, 0},
        {"source rectangle past the source's edge", IntToFixed(1), IntToFixed(1), true,
         PixelRect(2, -1, 9, 2), false, none, PixelRect(1, 2, 3, 4), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* source = Source(4, 3, 16);
        Bitmap* target = Target(6, 4, 16);
        DrawBitmap(source, target, c.withSourceRect ? &c.sourceRect : nullptr, c.x, c.y,
                   c.withClip ? &c.clip : nullptr);
        const int left = FixedToInt(c.drawn.left);
        const int top = FixedToInt(c.drawn.top);
        ExpectPixels(target, [&](int x, int y) {
            // This is Source's formula applied to the source pixel that belongs here. At the
            // top-left of "negative position" it gives 16 * 3 + 2 + 1 = 51.
            return Inside(c.drawn, x, y) ? 16 * (c.sourceY + y - top + 1) + c.sourceX + x - left + 1
                                         : -1;
        });
    }
}

TEST_F(BlitTest, DepthPairs) {
    // Source 3 x 2 with zeros at (1, 0) and (0, 1); drawn at (1, 1) into a 3 x 2 interior.
    struct Case {
        const char* name;
        int16_t sourceDepth, targetDepth;
        uint16_t flags;
        uint16_t shadeOffset;
        // Set for the one pair of depths that has no drawing: a 16-bit source on an 8-bit target.
        bool drawsNothing;
    };
    const Case cases[] = {
        {"16 from 16, opaque", 16, 16, OPEQUE, 2048, false},
        {"16 from 16, transparent", 16, 16, TRANSPARENT, 2048, false},
        {"8 from 8, opaque", 8, 8, OPEQUE, 2048, false},
        {"8 from 8, transparent", 8, 8, TRANSPARENT, 2048, false},
        {"16 from 8, opaque", 8, 16, OPEQUE, 2048, false},
        {"16 from 8, transparent", 8, 16, TRANSPARENT, 2048, false},
        {"16 from 8, transparent, first level", 8, 16, TRANSPARENT, 0, false},
        {"16 from 8, transparent, last offset in the table", 8, 16, TRANSPARENT, 32512, false},
        {"16 from 8, transparent, past the table", 8, 16, TRANSPARENT, 40000, false},
        {"16 from 8, opaque, largest offset", 8, 16, OPEQUE, 65535, false},
        {"16 from 8, transparent, largest offset", 8, 16, TRANSPARENT, 65535, false},
        {"8 from 16", 16, 8, OPEQUE, 2048, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* source = Source(3, 2, c.sourceDepth);
        // The zeros are what tells the two modes apart: TRANSPARENT skips them, OPEQUE writes
        // them.
        Set(source, 1, 0, 0);
        Set(source, 0, 1, 0);
        source->renderFlags = c.flags;
        source->shadeOffset = c.shadeOffset;
        Bitmap* target = Target(3, 2, c.targetDepth);
        DrawBitmap(source, target, nullptr, IntToFixed(1), IntToFixed(1), nullptr);
        // Offsets that would run past the table's last 256 entries use those 256.
        const int offset = c.shadeOffset > 32512 ? 32512 : c.shadeOffset;
        // Only an 8-bit source on a 16-bit target goes through the shade table; equal depths copy
        // the value and ignore the offset.
        const bool shaded = c.sourceDepth == 8 && c.targetDepth == 16;
        ExpectPixels(target, [&](int x, int y) {
            if (c.drawsNothing || x < 1 || x > 3 || y < 1 || y > 2)
                return -1;
            const int v = Get(source, x - 1, y - 1);
            // Zero is tested on the source value, before shading. An opaque 8-bit zero is still
            // drawn, as the entry at the offset itself.
            if (v == 0 && c.flags == TRANSPARENT)
                return -1;
            // Source pixel (0, 0) holds 17, so at offset 2048 the target must show entry 2065,
            // which is 10326.
            return shaded ? ShadeEntry(offset + v) : v;
        });
    }
}

TEST_F(BlitTest, WithoutAShadeTableEightBitSourcesDrawNothing) {
    Pixels().ShadeTable = nullptr;
    Bitmap* source = Source(2, 2, 8);
    Bitmap* target = Target(2, 2, 16);
    DrawBitmap(source, target, nullptr, IntToFixed(1), IntToFixed(1), nullptr);
    DrawBitmapDoubled(source, target, nullptr, IntToFixed(1), IntToFixed(1), nullptr);
    ExpectPixels(target, [](int, int) { return -1; });
}

TEST_F(BlitTest, DoubledDrawsEveryPixelAsATwoByTwoBlock) {
    // Source 5 x 3; target interior (1, 1)-(19, 8), 18 pixels wide so that no group of 16
    // covers a row exactly.
    struct Case {
        const char* name;
        int16_t sourceDepth;
        uint16_t flags;
        Fixed x, y;
        bool withClip;
        Rect clip;
        // Worked by hand from the doubled size of 10 x 6. At (-1, -2) the image covers (-1,
        // -2)-(9, 4), and the clip leaves (1, 1)-(9, 4).
        Rect drawn;
    };
    const Rect none = {};
    const Case cases[] = {
        {"opaque", 16, OPEQUE, IntToFixed(1), IntToFixed(1), false, none, PixelRect(1, 1, 11, 7)},
        {"opaque, odd clip edges", 16, OPEQUE, IntToFixed(1), IntToFixed(1), true,
         PixelRect(2, 2, 9, 6), PixelRect(2, 2, 9, 6)},
        {"opaque, negative position", 16, OPEQUE, IntToFixed(-1), IntToFixed(-2), false, none,
         PixelRect(1, 1, 9, 4)},
        {"opaque, over the right edge", 16, OPEQUE, IntToFixed(12), IntToFixed(3), false, none,
         PixelRect(12, 3, 19, 8)},
        {"transparent", 16, TRANSPARENT, IntToFixed(2), IntToFixed(1), false, none,
         PixelRect(2, 1, 12, 7)},
        {"shaded, opaque", 8, OPEQUE, IntToFixed(1), IntToFixed(2), false, none,
         PixelRect(1, 2, 11, 8)},
        {"shaded, transparent, odd clip edges", 8, TRANSPARENT, IntToFixed(1), IntToFixed(1), true,
         PixelRect(3, 2, 10, 7), PixelRect(3, 2, 10, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* source = Source(5, 3, c.sourceDepth);
        // One zero lies inside the image and the other in its last column, so skipped blocks are
        // tried in both places.
        Set(source, 2, 1, 0);
        Set(source, 4, 0, 0);
        source->renderFlags = c.flags;
        // Differs from the default 2048, so a blit that ignored the bitmap's own offset would pick
        // the wrong entries.
        source->shadeOffset = 1024;
        Bitmap* target = Target(18, 7, 16);
        DrawBitmapDoubled(source, target, nullptr, c.x, c.y, c.withClip ? &c.clip : nullptr);
        const int x0 = FixedToInt(c.x);
        const int y0 = FixedToInt(c.y);
        ExpectPixels(target, [&](int x, int y) {
            // This has to come first: outside the drawn area the division below could give a
            // position that is not in the source.
            if (!Inside(c.drawn, x, y))
                return -1;
            // Two neighbouring target pixels share one source pixel: with x0 = 1, columns 1 and 2
            // show column 0, and 3 and 4 show column 1. A clip starting at column 2 thus begins
            // with the second half of a block.
            const int v = Get(source, (x - x0) / 2, (y - y0) / 2);
            if (v == 0 && c.flags == TRANSPARENT)
                return -1;
            return c.sourceDepth == 8 ? ShadeEntry(1024 + v) : v;
        });
    }
}

// DrawBitmap copies 8 bits to 8 bits, but the doubled blit draws only into 16-bit targets, even
// when both depths agree.
TEST_F(BlitTest, DoubledLeavesEightBitTargetsAlone) {
    Bitmap* source = Source(2, 2, 8);
    Bitmap* target = Target(4, 4, 8);
    DrawBitmapDoubled(source, target, nullptr, IntToFixed(1), IntToFixed(1), nullptr);
    ExpectPixels(target, [](int, int) { return -1; });
}

// Adds regions, which are lists of rectangles, as the extra clip. DrawBitmapInRegion is compared
// with DrawBitmap for a single rectangle and with hand-worked placements otherwise.
class RegionBlitTest : public BlitTest {
  protected:
    static Region* MakeRegion(std::initializer_list<Rect> rects) {
        Region* region = RegionNew(1);
        Rect* array = static_cast<Rect*>(region->rectangles->data);
        for (const Rect& r : rects) {
            array[region->count++] = r;
            // The rectangles are written directly into the region's array, so count and bounds
            // have to be brought up to date here as well.
            RectUnion(&r, &region->bounds, &region->bounds);
        }
        return region;
    }
};

TEST_F(RegionBlitTest, OneRectangleClipsLikeTheSameRectangle) {
    const Rect clip = PixelRect(2, 2, 5, 4);
    Region* region = MakeRegion({clip});
    Bitmap* source = Source(4, 3, 16);
    Bitmap* byRegion = Target(6, 4, 16);
    Bitmap* byRect = Target(6, 4, 16);
    DrawBitmapInRegion(source, byRegion, nullptr, IntToFixed(1), IntToFixed(1), region);
    DrawBitmap(source, byRect, nullptr, IntToFixed(1), IntToFixed(1), &clip);
    // The first comparison only shows that both blits agree, border included; the second checks
    // the shared result against the formula, so an error common to both would still show.
    ExpectPixels(byRegion, [&](int x, int y) { return Get(byRect, x, y); });
    ExpectPixels(byRect, [&](int x, int y) {
        return Inside(clip, x, y) ? 16 * (y - 1 + 1) + x - 1 + 1 : -1;
    });
}

TEST_F(RegionBlitTest, SeveralRectanglesDrawOnlyInsideThem) {
    // An L of two rectangles; the source 4 x 3 at (2, 1) covers (2, 1)-(6, 4).
    const Rect a = PixelRect(0, 0, 3, 5);
    // The two rectangles meet at column 3 without overlapping. Of the source's area, the first
    // leaves column 2 in rows 1 to 3 and the second leaves columns 3 to 5 in row 3, six pixels in
    // all.
    const Rect b = PixelRect(3, 3, 7, 5);
    Region* region = MakeRegion({a, b});
    Bitmap* source = Source(4, 3, 16);
    Bitmap* target = Target(6, 4, 16);
    DrawBitmapInRegion(source, target, nullptr, IntToFixed(2), IntToFixed(1), region);
    const Rect covered = PixelRect(2, 1, 6, 4);
    ExpectPixels(target, [&](int x, int y) {
        // Comparing with the bounds of the region alone would not do: they also take in the empty
        // corner of the L, which must stay untouched.
        bool in = Inside(covered, x, y) && (Inside(a, x, y) || Inside(b, x, y));
        return in ? 16 * (y - 1 + 1) + (x - 2) + 1 : -1;
    });
    EXPECT_EQ(region->count, 2); // the caller's region is not changed
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(RegionBlitTest, NoRegionMeansNoExtraClip) {
    Bitmap* source = Source(4, 3, 16);
    Bitmap* target = Target(6, 4, 16);
    DrawBitmapInRegion(source, target, nullptr, IntToFixed(-1), IntToFixed(2), nullptr);
    // The source at (-1, 2) covers (-1, 2)-(3, 5), and the target's own clip still cuts off the
    // columns before 1. The first pixel drawn is source pixel (2, 0), value 19.
    const Rect drawn = PixelRect(1, 2, 3, 5);
    ExpectPixels(target, [&](int x, int y) {
        return Inside(drawn, x, y) ? 16 * (y - 2 + 1) + (x + 1) + 1 : -1;
    });
}

} // namespace
