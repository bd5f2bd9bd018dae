// Faces whose corners all lie a pixel or more beyond a side of the clip rectangle: DrawFace
// passes them over after storing their shade, which holds only because no filler or blit
// would draw a pixel of them. Both are checked here on seeded faces of every shape.
#include <random>

#include "raster/aligned_blit.h"
#include "raster/general_quad.h"
#include "raster/trapezoid_fill.h"
#include "raster_fixture.h"
#include "resource_files/render_flags.h"

namespace {

class BeyondClipTest : public RasterTest {
  protected:
    // A face within a 4-pixel box whose nearest side lies `gap` pixels beyond the given side
    // of the target's interior (1, 1)-(21, 17).
    FaceQuad FaceBeyond(int side, double gap) {
        auto u = [&](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        double left = u(-2, 22), top = u(-2, 18);
        switch (side) {
        case 0:
            left = 1 - gap - 4;
            break; // beyond the left edge
        case 1:
            left = 21 + gap;
            break; // beyond the right edge
        case 2:
            top = 1 - gap - 4;
            break; // above the top
        default:
            top = 17 + gap;
            break; // below the bottom
        }
        // The corners span the whole box along the side's axis, so the nearest one lies
        // exactly `gap` beyond it.
        const bool across = side < 2;
        auto corner = [&](double a, double b) {
            return across ? At(left + a * 4, top + u(0, 4)) : At(left + u(0, 4), top + b * 4);
        };
        FaceQuad face = Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
        if (random() % 2 == 0) // mirrored corners as well
            std::swap(face.p[0], face.p[1]);
        return face;
    }
    std::mt19937 random{99};
};

TEST_F(BeyondClipTest, NoFillerOrBlitDrawsAFaceAPixelBeyondTheClip) {
    Bitmap* texture = Texture(16, 16, Numbered);
    for (int i = 0; i < 400; ++i) {
        const int side = i % 4;
        const double gap = i % 8 < 4 ? 1.0 : 1.0 + (i % 17) / 8.0;
        SCOPED_TRACE(testing::Message() << "face " << i << ", side " << side << ", gap " << gap);
        const FaceQuad face = FaceBeyond(side, gap);
        Bitmap* target = Target(20, 16, 0);
        const int16_t depth0 = int16_t(40 + i), depth1 = int16_t(900 - i);
        FaceQuad copy = face;
        FillHorizontalFace(FaceFill::OpaqueCopy, &copy, texture, nullptr, depth0, depth1,
                           Into(target));
        copy = face;
        FillVerticalFace(FaceFill::OpaqueCopy, &copy, texture, nullptr, depth0, depth1,
                         Into(target));
        FillGeneralQuad(&face, texture, nullptr, depth0, depth1, Into(target));
        Rect box;
        RectBoundPoints(face.p, 4, &box);
        BlitAlignedFace(texture, Into(target), nullptr, &box, OPEQUE);
        ExpectPixels(target, 0, [](int, int) { return -1; });
    }
}

TEST_F(BeyondClipTest, DrawFaceStoresTheShadeOfAFaceBeyondTheClipAndDrawsNothing) {
    Bitmap* texture = Texture(16, 16, Numbered);
    Bitmap* target = Target(20, 16, 0);
    const FaceView view{Into(target), At(11, 9), 0};
    for (int side = 0; side < 4; ++side) {
        SCOPED_TRACE(side);
        const FaceQuad face = FaceBeyond(side, 1.0);
        DrawFace(view, &face, texture, nullptr, 100, 200, uint16_t(512 + 256 * side), 0);
        EXPECT_EQ(texture->shadeOffset, 512 + 256 * side);
    }
    ExpectPixels(target, 0, [](int, int) { return -1; });
    // A face that reaches one column into the clip is drawn.
    const FaceQuad inside = Quad(At(-2, 4), At(2, 4), At(2, 8), At(-2, 8));
    DrawFace(view, &inside, texture, nullptr, 100, 100, 0, 0);
    EXPECT_NE(Pixel(target, 1, 5), 0);
}

} // namespace
