// The general quad drawn into small targets: flat and perspective squares against texel
// positions worked by hand from the edge and span steps, mirrored corners, the size test,
// clipping against the uncut face, and texel coordinates past 128.
#include "raster/general_quad.h"

#include "raster_fixture.h"

namespace {

using GeneralQuadTest = RasterTest;

// A 64 x 64 source: right and bottom are pulled in to 64 - 0x7fff/65536, so u * 256 / z at
// the right edge of a face at depth 256 is 4161537, and each of 64 steps moves it 65024.
constexpr int32_t kFarEdge = 64 * 65536 - 0x7fff;

TEST_F(GeneralQuadTest, FlatSquareSamplesEachPixelAtItsLeftEdge) {
    // Walker b runs down the left side and walker a, once the zero-row top edge is passed,
    // down the right side: every span runs leftwards from x = 65 and steps before sampling.
    Bitmap* texture =
        Texture(65, 65, [](int x, int y) { return x == 64 || y == 64 ? 0 : Numbered(x, y); });
    Bitmap* target = Target(64, 64, 0);
    const FaceQuad face = Box(1, 1, 65, 65);
    const Rect source = Pixels(0, 0, 64, 64);
    FillGeneralQuad(&face, texture, &source, 256, 256, Into(target));
    ExpectPixels(target, 0, [&](int x, int y) {
        const int u = (kFarEdge - (65 - x) * 65024) / 65536;
        const int v = 65024 * (y - 1) / 65536;
        return Colour(texture, u, v);
    });
}

TEST_F(GeneralQuadTest, MirroredCornersDrawTheFaceMirrored) {
    // P0 at the top right: the span now starts on the left side at the source's right edge
    // and runs rightwards, sampling before it steps.
    Bitmap* texture = Texture(64, 64, Numbered);
    Bitmap* target = Target(64, 64, 0);
    const FaceQuad face = Quad(At(65, 1), At(1, 1), At(1, 65), At(65, 65));
    FillGeneralQuad(&face, texture, nullptr, 256, 256, Into(target));
    ExpectPixels(target, 0, [&](int x, int y) {
        const int u = (kFarEdge - (x - 1) * 65024) / 65536;
        const int v = 65024 * (y - 1) / 65536;
        return Colour(texture, u, v);
    });
}

TEST_F(GeneralQuadTest, DepthsGiveEachRowItsPerspectiveTexel) {
    // The top edge at depth 512, the bottom at 256: down either side 1/z runs from 32768 by
    // 512 a row and v/z from 0 by 65024; u/z on the right side from 2080768 by 32512.
    Bitmap* texture = Texture(64, 64, Numbered);
    Bitmap* target = Target(64, 64, 0);
    const FaceQuad face = Box(1, 1, 65, 65);
    FillGeneralQuad(&face, texture, nullptr, 512, 256, Into(target));
    ExpectPixels(target, 0, [&](int x, int y) {
        const int32_t w = 32768 + 512 * (y - 1);
        const int32_t rightUw = 2080768 + 32512 * (y - 1);
        const int32_t uw = rightUw + (65 - x) * (-rightUw / 64);
        return Colour(texture, uw / w, 65024 * (y - 1) / w);
    });
}

TEST_F(GeneralQuadTest, FacesTwoPixelsAcrossOrLessAreDropped) {
    struct Case {
        const char* name;
        FaceQuad face;
        bool drawn;
    };
    const double justOver = 2 + 1.0 / 65536;
    const Case cases[] = {
        {"exactly 2.0 wide", Box(2, 2, 4, 6), false},
        {"exactly 2.0 high", Box(2, 2, 6, 4), false},
        {"2.0 + 1/65536 wide", Box(2, 2, 2 + justOver, 6), true},
        {"2.0 + 1/65536 high", Box(2, 2, 6, 2 + justOver), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(4, 4, Numbered);
        Bitmap* target = Target(8, 8, 0);
        FillGeneralQuad(&c.face, texture, nullptr, 64, 64, Into(target));
        EXPECT_EQ(Pixel(target, 2, 2) != 0, c.drawn);
    }
}

TEST_F(GeneralQuadTest, ClippedFaceShowsTheTexelsOfTheUncutFace) {
    // A skewed face in perspective, drawn whole and then with each side of the clip cut
    // into it: inside the clip every pixel matches the whole face, outside nothing changes.
    const FaceQuad face = Quad(At(5.3, 3.1), At(40.7, 8.2), At(35.5, 30.6), At(2.2, 25.9));
    Bitmap* texture = Texture(32, 32, Numbered);
    Bitmap* whole = Target(44, 32, 0);
    FillGeneralQuad(&face, texture, nullptr, 300, 120, Into(whole));
    ASSERT_NE(Pixel(whole, 20, 16), 0);
    const Rect clips[] = {Pixels(1, 10, 45, 33), Pixels(1, 1, 45, 20), Pixels(12, 1, 45, 33),
                          Pixels(1, 1, 30, 33), Pixels(9, 7, 33, 24)};
    for (const Rect& clip : clips) {
        Bitmap* target = Target(44, 32, 0);
        target->clipRect = clip;
        FillGeneralQuad(&face, texture, nullptr, 300, 120, Into(target));
        ExpectPixels(target, 0, [&](int x, int y) {
            const bool inside = x >= FixedToInt(clip.left) && x < FixedToInt(clip.right) &&
                                y >= FixedToInt(clip.top) && y < FixedToInt(clip.bottom);
            return inside ? Pixel(whole, x, y) : 0;
        });
    }
}

TEST_F(GeneralQuadTest, TexelCoordinatesPast128DrawAsNearerOnes) {
    // Texels repeat every 128 columns and rows. At depth 256 every quotient of the square is
    // exact, so the source at 128 to 192 must draw exactly as the one at 0 to 64, although
    // u * 256 and v * 256 there no longer fit 32 bits.
    Bitmap* texture = Texture(256, 256, [](int x, int y) { return Numbered(x % 128, y % 128); });
    const FaceQuad face = Box(1, 1, 65, 65);
    const Rect near = Pixels(0, 0, 64, 64);
    const Rect far = Pixels(128, 128, 192, 192);
    Bitmap* nearFrame = Target(64, 64, 0);
    Bitmap* farFrame = Target(64, 64, 0);
    FillGeneralQuad(&face, texture, &near, 256, 256, Into(nearFrame));
    FillGeneralQuad(&face, texture, &far, 256, 256, Into(farFrame));
    EXPECT_TRUE(SameFrame(nearFrame, farFrame));
    EXPECT_EQ(Pixel(nearFrame, 64, 64), Colour(texture, 62, 62));
}

TEST_F(GeneralQuadTest, FacesWithNothingToShowDrawNothing) {
    struct Case {
        const char* name;
        FaceQuad face;
        int16_t depth0;
        int16_t depth1;
    };
    const Case cases[] = {
        {"outside the clip", Box(9, 2, 14, 7), 64, 64},
        {"depth 0", Box(1, 1, 8, 8), 64, 0},
        {"negative depth", Box(1, 1, 8, 8), -64, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* texture = Texture(4, 4, Numbered);
        Bitmap* target = Target(8, 8, 0);
        FillGeneralQuad(&c.face, texture, nullptr, c.depth0, c.depth1, Into(target));
        ExpectPixels(target, 0, [](int, int) { return -1; });
    }
}

} // namespace
