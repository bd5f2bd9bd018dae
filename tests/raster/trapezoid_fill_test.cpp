// The trapezoid fillers drawn into small targets. Source rows over screen rows are worked
// by hand for equal depths; with perspective they come from a model of the walk in the
// test (the ideal projection where no rounding can matter, the single-precision steps
// where the rounding is the point).
#include "raster/trapezoid_fill.h"

#include <cmath>
#include <vector>

#include "raster_fixture.h"
#include "resource_files/render_flags.h"

namespace {

using TrapezoidFillTest = RasterTest;

// Texel value of a one-column texture whose row r is r + 1.
int RowNumber(int, int y) {
    return y + 1;
}

TEST_F(TrapezoidFillTest, EqualDepthsSpreadTheSourceRowsFromAlmostAWholeFirstRow) {
    // The first source row of a whole-numbered top has a share of 65535/65536 of a row, so
    // where (rows + 1) / height is whole it reaches one screen row less than the others.
    struct Case {
        const char* name;
        int sourceRows;
        int screenRows;
        std::vector<int> rowOf; // source row of each screen row
    };
    const Case cases[] = {
        {"9 / 4: two each", 4, 8, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"8 / 4: the first row one short", 4, 7, {0, 1, 1, 2, 2, 3, 3}},
        {"4 / 4: the first row never shown", 4, 3, {1, 2, 3}},
        {"9 / 8: one each", 8, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(8, c.sourceRows, Numbered);
        Bitmap* target = Target(8, c.screenRows, 0);
        FaceQuad face = Box(1, 1, 9, 1 + c.screenRows);
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
        ExpectPixels(target, 0,
                     [&](int x, int y) { return Colour(texture, x - 1, c.rowOf[y - 1]); });
    }
}

TEST_F(TrapezoidFillTest, ReversedWalkFromAWholeBottomNeverDrawsTheRowBelowTheSource) {
    // P3-P2 above P0-P1: the walk starts on row 4 of a 4-row texture with a share of 0.
    Bitmap* texture = Texture(8, 4, Numbered);
    Bitmap* target = Target(8, 7, 0);
    FaceQuad face = Quad(At(1, 8), At(9, 8), At(9, 1), At(1, 1));
    FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
    const int rowOf[] = {3, 3, 2, 2, 1, 1, 0};
    ExpectPixels(target, 0, [&](int x, int y) { return Colour(texture, x - 1, rowOf[y - 1]); });
}

TEST_F(TrapezoidFillTest, SpansStretchTheSourceRowFromHalfAStepIn) {
    struct Case {
        const char* name;
        int width;              // span width for an 8-texel source row
        int (*columnOf)(int i); // texel under span pixel i
    };
    const Case cases[] = {
        {"wider: texels repeat", 16, [](int i) { return i / 2; }},
        {"narrower: the odd texels", 4, [](int i) { return 2 * i + 1; }},
        {"three to eight", 3, [](int i) { return (i * 174762 + 87381) >> 16; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(8, 8, Numbered);
        Bitmap* target = Target(16, 8, 0);
        FaceQuad face = Box(1, 1, 1 + c.width, 9);
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
        ExpectPixels(target, 0, [&](int x, int y) {
            return x <= c.width ? Colour(texture, c.columnOf(x - 1), y - 1) : -1;
        });
    }
}

TEST_F(TrapezoidFillTest, UpperEdgeIsWidenedAndLowerEdgeNarrowed) {
    // Upper ends 10.5 and 20.25 become 10 and 21, lower ends 5.5 and 25.75 become 6 and 25:
    // row r covers floor(10 - r/2) up to ceil(21 + r/2). P1.y and P2.y play no part.
    Bitmap* texture = Texture(1, 8, RowNumber);
    Bitmap* target = Target(30, 8, 0);
    FaceQuad face = Quad(At(10.5, 1), At(20.25, 3.7), At(25.75, 6.2), At(5.5, 9));
    FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
    ExpectPixels(target, 0, [&](int x, int y) {
        const int r = y - 1;
        const bool covered = x >= std::floor(10 - r / 2.0) && x < std::ceil(21 + r / 2.0);
        return covered ? Colour(texture, 0, r) : -1;
    });
}

TEST_F(TrapezoidFillTest, ExchangedCornersDoNotMirrorTheFace) {
    Bitmap* texture = Texture(8, 8, Numbered);
    Bitmap* straight = Target(20, 8, 0);
    Bitmap* exchanged = Target(20, 8, 0);
    FaceQuad face = Quad(At(4.5, 1), At(12.25, 1), At(19, 9), At(1.75, 9));
    FaceQuad swapped = Quad(At(12.25, 1), At(4.5, 1), At(1.75, 9), At(19, 9));
    FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 100, 300, Into(straight));
    FillHorizontalFace(FaceFill::OpaqueCopy, &swapped, texture, nullptr, 100, 300, Into(exchanged));
    EXPECT_TRUE(SameFrame(straight, exchanged));
    EXPECT_EQ(Pixel(straight, 4, 1), Colour(texture, 0, 0));
}

TEST_F(TrapezoidFillTest, RowsCutByTheClipStillAdvanceTheSource) {
    // The face of the 8 / 4 case moved so that its upper edge lies three rows above the clip
    // (then its lower edge below it): the visible rows show what they showed uncut.
    const int rowOf[] = {0, 1, 1, 2, 2, 3, 3};
    struct Case {
        const char* name;
        double top; // of the 7-row face; the clip holds rows 1 to 4
    };
    const Case cases[] = {{"upper edge on clip.top - 3", -2}, {"lower edge below clip.bottom", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(8, 4, Numbered);
        Bitmap* target = Target(8, 4, 0);
        FaceQuad face = Box(1, c.top, 9, c.top + 7);
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
        ExpectPixels(target, 0, [&](int x, int y) {
            return Colour(texture, x - 1, rowOf[y - static_cast<int>(c.top)]);
        });
    }
}

// The ideal walk: screen row r shows the first source step j whose point t0 + j of the way
// down the source projects past r, that is (rows + 1) * s((t0 + j) / H) > r + 1 - 1.
std::vector<int> IdealRows(int rows, int sourceRows, double zS, double zE, double* margin) {
    const double t0 = 65535.0 / 65536.0;
    std::vector<int> rowOf;
    *margin = 1;
    for (int j = 0; static_cast<int>(rowOf.size()) < rows; ++j) {
        const double w = (t0 + j) / sourceRows;
        const double reach = (rows + 1) * (w / zS) / ((1 - w) / zE + w / zS);
        *margin = std::min(*margin, std::abs(reach - std::round(reach)));
        while (static_cast<int>(rowOf.size()) < std::min<double>(rows, std::trunc(reach)))
            rowOf.push_back(j);
    }
    return rowOf;
}

TEST_F(TrapezoidFillTest, DepthsBunchTheFarSourceRowsTogether) {
    struct Case {
        const char* name;
        int16_t depth0;
        int16_t depth1;
    };
    const Case cases[] = {{"upper edge near", 100, 300}, {"upper edge far", 300, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(1, 8, RowNumber);
        Bitmap* target = Target(4, 20, 0);
        FaceQuad face = Box(1, 1, 5, 21);
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, c.depth0, c.depth1,
                           Into(target));
        double margin = 0;
        const std::vector<int> rowOf = IdealRows(20, 8, c.depth0, c.depth1, &margin);
        ASSERT_GT(margin, 1e-4) << "a reach this close to a whole row depends on rounding";
        ExpectPixels(target, 0, [&](int, int y) { return Colour(texture, 0, rowOf[y - 1]); });
    }
}

// The walk in the filler's own single-precision steps, with the denominator reset to 1/zS
// once it is not above epsilon.
std::vector<int> SteppedRows(int rows, float height, int zS, int zE, float epsilon) {
    const float t0 = 65535.0f / 65536.0f;
    const float k1 = static_cast<float>(1.0 / zS);
    const float k0 = static_cast<float>(1.0 / zE);
    const float dk = static_cast<float>((static_cast<double>(k1) - k0) / height);
    const float dacc = static_cast<float>((rows + 1) / (static_cast<double>(zS) * height));
    float k = k0 + dk * t0;
    float acc = dacc * t0;
    std::vector<int> rowOf;
    for (int j = 0; static_cast<int>(rowOf.size()) < rows; ++j) {
        const auto reach = static_cast<int>(std::trunc(acc / k));
        while (static_cast<int>(rowOf.size()) < std::min(rows, reach))
            rowOf.push_back(j);
        k += dk;
        if (!(k > epsilon))
            k = k1;
        acc += dacc;
    }
    return rowOf;
}

TEST_F(TrapezoidFillTest, OnlyTheClippedHorizontalWalkRestartsASpentDenominator) {
    // Upper edge at depth 20000, lower at 5000: k falls from 1/5000 towards 1/20000 and
    // passes 0.0001 two thirds of the way through a 16-row source, with rows still to come.
    const std::vector<int> reset = SteppedRows(40, 16, 20000, 5000, 0.0001f);
    const std::vector<int> straight = SteppedRows(40, 16, 20000, 5000, 0.0f);
    ASSERT_NE(reset, straight);
    struct Case {
        const char* name;
        double left; // the clip starts at column 1
        const std::vector<int>& rowOf;
    };
    const Case cases[] = {{"inside the clip's columns", 1, straight},
                          {"cut on the left", 0, reset}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(1, 16, RowNumber);
        Bitmap* target = Target(8, 40, 0);
        FaceQuad face = Box(c.left, 1, c.left + 8, 41);
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 20000, 5000,
                           Into(target));
        ExpectPixels(target, 0, [&](int x, int y) {
            return x < c.left + 8 ? Colour(texture, 0, c.rowOf[y - 1]) : -1;
        });
    }
    // The vertical family never restarts it, not even cut by the clip (at the top here).
    Bitmap* texture = Texture(1, 16, RowNumber);
    Bitmap* target = Target(40, 8, 0);
    FaceQuad face = Quad(At(1, 0), At(1, 8), At(41, 8), At(41, 0));
    FillVerticalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 20000, 5000, Into(target));
    ExpectPixels(target, 0,
                 [&](int x, int y) { return y < 8 ? Colour(texture, 0, straight[x - 1]) : -1; });
}

TEST_F(TrapezoidFillTest, VerticalFamilyWalksColumnsAndFloorsAllFourEnds) {
    // Left edge from 5 to 7, right edge from 1 to 11 over 8 columns: column c covers rows
    // floor(5 - c/2) up to ceil(7 + c/2). Normally column c shows source row c; with the
    // P0-P1 edge on the right the walk starts on row 8 with a share of 0 and goes up.
    struct Case {
        const char* name;
        FaceQuad face;
        int (*rowOf)(int column);
    };
    const Case cases[] = {
        {"P0-P1 on the left", Quad(At(1, 5.5), At(1.75, 7.25), At(9, 11.9), At(9.5, 1)),
         [](int c) { return c; }},
        {"P0-P1 on the right", Quad(At(9.5, 1), At(9, 11.9), At(1.75, 7.25), At(1, 5.5)),
         [](int c) { return 7 - c; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(1, 8, RowNumber);
        Bitmap* target = Target(10, 12, 0);
        FaceQuad face = c.face;
        FillVerticalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, 256, 256, Into(target));
        ExpectPixels(target, 0, [&](int x, int y) {
            const int column = x - 1;
            const bool covered =
                column < 8 && y >= std::floor(5 - column / 2.0) && y < std::ceil(7 + column / 2.0);
            return covered ? Colour(texture, 0, c.rowOf(column)) : -1;
        });
    }
}

TEST_F(TrapezoidFillTest, EveryMemberAppliesItsOperationAndTransparentOnesSkipTexelZero) {
    const uint16_t fill = Channels(22, 13, 7);
    struct Case {
        FaceFill member;
        bool skipsZero;
        int operation; // 0 copy, 1 darken, 2 blend
    };
    const Case cases[] = {
        {FaceFill::OpaqueCopy, false, 0},       {FaceFill::OpaqueDarken, false, 1},
        {FaceFill::OpaqueBlend, false, 2},      {FaceFill::TransparentCopy, true, 0},
        {FaceFill::TransparentDarken, true, 1}, {FaceFill::TransparentBlend, true, 2},
    };
    for (const bool vertical : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (vertical ? "vertical " : "horizontal ") << static_cast<int>(c.member));
            Bitmap* texture =
                Texture(4, 4, [](int x, int y) { return (x + 2 * y) % 3 ? x * 40 + y + 5 : 0; });
            Bitmap* target = Target(4, 4, fill);
            // A 4 x 4 face at equal depths shows texel (u, v) at one pixel each: across the
            // rows for the horizontal family, down the columns for the vertical one.
            FaceQuad face =
                vertical ? Quad(At(1, 1), At(1, 5), At(5, 5), At(5, 1)) : Box(1, 1, 5, 5);
            if (vertical)
                FillVerticalFace(c.member, &face, texture, nullptr, 64, 64, Into(target));
            else
                FillHorizontalFace(c.member, &face, texture, nullptr, 64, 64, Into(target));
            ExpectPixels(target, fill, [&](int x, int y) -> int {
                const int u = vertical ? y - 1 : x - 1;
                const int v = vertical ? x - 1 : y - 1;
                if (c.skipsZero && Texel(texture, u, v) == 0)
                    return -1;
                const uint16_t colour = Colour(texture, u, v);
                if (c.operation == 0)
                    return colour;
                if (c.operation == 1)
                    return ChannelsDividedBy(fill, vertical ? 4 : 2);
                return ChannelsDividedBy(colour, 2) + ChannelsDividedBy(fill, 2);
            });
        }
    }
}

TEST_F(TrapezoidFillTest, ChoiceTableNamesOneMemberForEveryFlagCombination) {
    struct Case {
        uint16_t flags;
        FaceFill member;
    };
    const Case cases[] = {
        {OPEQUE | DARKEN, FaceFill::OpaqueDarken},
        {OPEQUE | DARKEN | BLEND, FaceFill::OpaqueDarken},
        {OPEQUE | BLEND, FaceFill::OpaqueBlend},
        {OPEQUE, FaceFill::OpaqueCopy},
        {OPEQUE | TRANSPARENT | LIGHTEN | DITR | DISOLVE, FaceFill::OpaqueCopy},
        {DARKEN, FaceFill::TransparentDarken},
        {TRANSPARENT | DARKEN | BLEND, FaceFill::TransparentDarken},
        {TRANSPARENT | BLEND, FaceFill::TransparentBlend},
        {TRANSPARENT, FaceFill::TransparentCopy},
        {LIGHTEN, FaceFill::TransparentCopy},
        {0, FaceFill::TransparentCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(ChooseFaceFill(c.flags), c.member);
    }
}

TEST_F(TrapezoidFillTest, FacesWithNothingToShowDrawNothing) {
    struct Case {
        const char* name;
        FaceQuad face;
        int16_t depth0;
        int16_t depth1;
    };
    const Case cases[] = {
        {"both edges in one row", Quad(At(1, 3.2), At(8, 3.2), At(9, 3.9), At(2, 3.9)), 64, 64},
        {"below the clip", Box(1, 9, 8, 14), 64, 64},
        {"right of the clip", Box(9, 1, 14, 8), 64, 64},
        {"depth 0", Box(1, 1, 8, 8), 0, 64},
        {"negative depth", Box(1, 1, 8, 8), 64, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(4, 4, Numbered);
        Bitmap* target = Target(8, 8, 0);
        FaceQuad face = c.face;
        FillHorizontalFace(FaceFill::OpaqueCopy, &face, texture, nullptr, c.depth0, c.depth1,
                           Into(target));
        ExpectPixels(target, 0, [](int, int) { return -1; });
    }
}

} // namespace
