// DrawFace as its callers see it: the turn about the view centre, the choice of blit or
// filler by shape and heading, the flags and the shade offset, judged by the pixels drawn.
#include "raster/draw_face.h"

#include "raster_fixture.h"
#include "resource_files/render_flags.h"

namespace {

class DrawFaceTest : public RasterTest {
  protected:
    // A target seen from the view centre (160, 112), as for the full screen.
    Bitmap* View(int width, int height, uint16_t fill = 0, Angle heading = 0) {
        Bitmap* target = Target(width, height, fill);
        view = FaceView{Into(target), At(160, 112), heading};
        return target;
    }
    FaceView view;
};

TEST_F(DrawFaceTest, HeadingZeroLeavesCornersWithin256PixelsExactlyAsTheyAre) {
    const FaceQuad face = Quad(At(-95.99, 367.5), At(415.75, -143.25), At(160, 112),
                               Point2{160 * 65536 + 1, 112 * 65536 - 1});
    FaceQuad turned;
    RotateFace(&face, &turned, 0, At(160, 112));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(turned.p[i].x, face.p[i].x) << i;
        EXPECT_EQ(turned.p[i].y, face.p[i].y) << i;
    }
}

TEST_F(DrawFaceTest, HeadingZeroRoundsFartherCornersToSinglePrecision) {
    // Offsets of 2^24 units (256 pixels) and more keep 24 significant bits, the nearest
    // value winning and a tie going to the even one.
    struct Case {
        Fixed offsetX, offsetY;
        Fixed turnedX, turnedY;
    };
    const Case cases[] = {
        {300 * 65536 + 1, -(400 * 65536 + 3), 300 * 65536, -(400 * 65536 + 4)},
        {-(600 * 65536 + 1), 600 * 65536 + 3, -(600 * 65536), 600 * 65536 + 4},
        {(1 << 24) + 1, -(1 << 24) - 1, 1 << 24, -(1 << 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetX);
        const Point2 corner{160 * 65536 + c.offsetX, 112 * 65536 + c.offsetY};
        const FaceQuad face = Quad(corner, At(160, 112), corner, At(161, 113));
        FaceQuad turned;
        RotateFace(&face, &turned, 0, At(160, 112));
        EXPECT_EQ(turned.p[0].x, 160 * 65536 + c.turnedX);
        EXPECT_EQ(turned.p[0].y, 112 * 65536 + c.turnedY);
        EXPECT_EQ(turned.p[3].x, At(161, 113).x);
    }
}

TEST_F(DrawFaceTest, TurnsCornersAboutTheViewCentre) {
    struct Case {
        Angle heading;
        Point2 corner;
        Point2 turned;
    };
    // A sixteenth of a turn: sine 25079/65536 and cosine 60547/65536, so 10 pixels along x
    // become 605470 units along x and 250790 along y.
    const Case cases[] = {
        {16384, At(170, 115), At(157, 122)},
        {32768, At(170, 115), At(150, 109)},
        {4096, At(170, 112), Point2{160 * 65536 + 605470, 112 * 65536 + 250790}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const FaceQuad face = Quad(c.corner, c.corner, c.corner, c.corner);
        FaceQuad turned;
        RotateFace(&face, &turned, c.heading, At(160, 112));
        EXPECT_EQ(turned.p[2].x, c.turned.x);
        EXPECT_EQ(turned.p[2].y, c.turned.y);
    }
}

TEST_F(DrawFaceTest, RectanglesReachTheBlitsWithTheirFlips) {
    struct Case {
        const char* name;
        FaceQuad face;
        int (*column)(int x);
        int (*row)(int y);
    };
    const Case cases[] = {
        {"upright", Box(1, 1, 9, 9), [](int x) { return x - 1; }, [](int y) { return y - 1; }},
        {"P3 above P0", Quad(At(1, 9), At(9, 9), At(9, 1), At(1, 1)), [](int x) { return x - 1; },
         [](int y) { return 8 - y; }},
        {"P1 left of P0", Quad(At(9, 1), At(1, 1), At(1, 9), At(9, 9)), [](int x) { return 8 - x; },
         [](int y) { return y - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = View(8, 8);
        Bitmap* texture = Texture(8, 8, Numbered);
        DrawFace(view, &c.face, texture, nullptr, 100, 300, 0, OPEQUE);
        ExpectPixels(target, 0,
                     [&](int x, int y) { return Colour(texture, c.column(x), c.row(y)); });
    }
}

TEST_F(DrawFaceTest, ShapeChoosesTheBlitOrFillerFamily) {
    // OPEQUE | DARKEN: the blits and the horizontal family halve, the vertical family
    // quarters, and the general quad only ever copies. Pixel (4, 4) lies inside each face.
    const uint16_t fill = Channels(28, 12, 20);
    struct Case {
        const char* name;
        FaceQuad face;
        int divisor; // 0: an opaque copy of the texel
    };
    const Case cases[] = {
        {"rectangle", Box(1, 1, 9, 9), 2},
        {"horizontal trapezoid", Quad(At(3, 1), At(6, 1.5), At(9, 9), At(1, 9)), 2},
        {"vertical trapezoid", Quad(At(1, 3), At(1.5, 6), At(9, 9), At(9, 1)), 4},
        {"neither", Quad(At(1, 1), At(9, 2), At(8, 9), At(2, 8)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = View(8, 8, fill);
        Bitmap* texture = Texture(8, 8, [](int, int) { return 77; });
        DrawFace(view, &c.face, texture, nullptr, 64, 64, 0, OPEQUE | DARKEN);
        const uint16_t want =
            c.divisor ? ChannelsDividedBy(fill, c.divisor) : Colour(texture, 0, 0);
        EXPECT_EQ(Pixel(target, 4, 4), want);
    }
}

TEST_F(DrawFaceTest, TheViewsClipLimitsEveryPathNotTheTargetsOwn) {
    // The target's own clip rectangle is its whole interior; the view allows only the
    // pixels from (3, 3) to (6, 6). Each face covers the whole interior.
    struct Case {
        const char* name;
        FaceQuad face;
        Angle heading;
    };
    const Case cases[] = {
        {"rectangle", Box(1, 1, 9, 9), 0},
        {"horizontal trapezoid", Quad(At(2, 1), At(8, 1), At(9, 9), At(1, 9)), 0},
        {"vertical trapezoid", Quad(At(1, 2), At(1, 8), At(9, 9), At(9, 1)), 0},
        {"general quad", Box(0, 0, 10, 10), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = View(8, 8, 0, c.heading);
        view.target.clip = Pixels(3, 3, 7, 7);
        view.viewCentre = At(5, 5);
        Bitmap* texture = Texture(8, 8, Numbered);
        DrawFace(view, &c.face, texture, nullptr, 64, 64, 0, OPEQUE);
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 8; ++x) {
                const bool allowed = x >= 3 && x < 7 && y >= 3 && y < 7;
                EXPECT_EQ(Pixel(target, x, y) != 0, allowed) << x << ", " << y;
            }
    }
}

TEST_F(DrawFaceTest, OneRowApartCornersMakeATrapezoidNotARectangle) {
    // P0-P1 in one row but P3 four columns right of P0: the left side runs from 1 to 5, so
    // row r starts at floor(1 + r/2) and the bottom left of the bounding box stays empty.
    Bitmap* target = View(8, 8);
    Bitmap* texture = Texture(1, 8, [](int, int y) { return y + 1; });
    const FaceQuad face = Quad(At(1, 1), At(9, 1.75), At(9, 9), At(5, 9));
    DrawFace(view, &face, texture, nullptr, 64, 64, 0, OPEQUE);
    ExpectPixels(target, 0, [&](int x, int y) {
        return x >= 1 + (y - 1) / 2 ? Colour(texture, 0, y - 1) : -1;
    });
}

TEST_F(DrawFaceTest, FlagsZeroOnATextureWithoutFlagsDrawTransparently) {
    // Texel 0 stays clear both ways; the blits lighten (no mode bit), the filler copies.
    const uint16_t fill = Channels(9, 18, 5);
    struct Case {
        const char* name;
        FaceQuad face;
        bool lighten;
    };
    const Case cases[] = {
        {"rectangle", Box(1, 1, 5, 5), true},
        {"horizontal trapezoid", Quad(At(1, 1), At(5, 1), At(5, 5), At(2, 5)), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = View(4, 4, fill);
        Bitmap* texture = Texture(4, 4, [](int x, int y) { return (x + y) % 2 ? 0 : 40 + x; });
        texture->renderFlags = 0;
        DrawFace(view, &c.face, texture, nullptr, 64, 64, 0, 0);
        ExpectPixels(target, fill, [&](int x, int y) -> int {
            if (Texel(texture, x - 1, y - 1) == 0)
                return -1;
            return c.lighten ? Channels(9 | 9 << 1, 18 | 2 << 1, 5 | 5 << 1)
                             : Colour(texture, x - 1, y - 1);
        });
    }
}

TEST_F(DrawFaceTest, ShadeIsStoredIntoTheTextureAndZeroKeepsIt) {
    Bitmap* target = View(4, 4);
    Bitmap* texture = Texture(4, 4, Numbered);
    const FaceQuad face = Box(1, 1, 5, 5);
    DrawFace(view, &face, texture, nullptr, 64, 64, 768, OPEQUE);
    EXPECT_EQ(texture->shadeOffset, 768);
    EXPECT_EQ(Pixel(target, 1, 1), ShadeEntryFor(768 + Texel(texture, 0, 0)));
    Bitmap* again = View(4, 4);
    DrawFace(view, &face, texture, nullptr, 64, 64, 0, OPEQUE);
    EXPECT_EQ(texture->shadeOffset, 768);
    EXPECT_EQ(Pixel(again, 1, 1), ShadeEntryFor(768 + Texel(texture, 0, 0)));
}

TEST_F(DrawFaceTest, OffQuarterHeadingsSendEvenRectanglesToTheGeneralQuad) {
    // A transparent texture of texel 0 only: the blits leave it unseen, the general quad
    // draws it in the colour of its shade row's entry 0.
    struct Case {
        Angle heading;
        bool drawn;
    };
    const Case cases[] = {{0, false}, {32768, false}, {4096, true}, {16384 + 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Bitmap* target = View(8, 8, 0, c.heading);
        view.viewCentre = At(5, 5);
        Bitmap* texture = Texture(8, 8, [](int, int) { return 0; });
        texture->renderFlags = TRANSPARENT;
        const FaceQuad face = Box(2, 2, 8, 8);
        DrawFace(view, &face, texture, nullptr, 64, 64, 0, 0);
        EXPECT_EQ(Pixel(target, 5, 5), c.drawn ? ShadeEntryFor(texture->shadeOffset) : 0);
    }
}

TEST_F(DrawFaceTest, NonPositiveDepthsDrawNothingButRectanglesIgnoreDepth) {
    struct Case {
        const char* name;
        FaceQuad face;
        Angle heading;
        bool drawn;
    };
    const Case cases[] = {
        {"rectangle", Box(1, 1, 8, 8), 0, true},
        {"horizontal trapezoid", Quad(At(2, 1), At(6, 1), At(8, 8), At(1, 8)), 0, false},
        {"vertical trapezoid", Quad(At(1, 2), At(1, 6), At(8, 8), At(8, 1)), 0, false},
        {"general quad", Box(1, 1, 8, 8), 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap* target = View(8, 8, 0, c.heading);
        view.viewCentre = At(4.5, 4.5);
        Bitmap* texture = Texture(4, 4, Numbered);
        DrawFace(view, &c.face, texture, nullptr, 0, -20, 0, OPEQUE);
        EXPECT_EQ(Pixel(target, 4, 4) != 0, c.drawn);
    }
}

TEST_F(DrawFaceTest, CallersFaceIsNeverChanged) {
    View(8, 8);
    Bitmap* texture = Texture(4, 4, Numbered);
    const FaceQuad face = Quad(At(6, 1), At(2, 1), At(1, 8), At(8, 8));
    FaceQuad copy = face;
    DrawFace(view, &copy, texture, nullptr, 64, 64, 0, OPEQUE);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.p[i].x, face.p[i].x);
        EXPECT_EQ(copy.p[i].y, face.p[i].y);
    }
}

} // namespace
