// The horizontal trapezoid filler against a plain model of its walk, written out step by step
// in the test, on a few hundred faces made from a fixed seed: perspective depths, fractional
// corners and source edges, faces cut by every side of the clip rectangle, normal and
// reversed. Every pixel of every target must agree, so a faster walk cannot change one.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "raster/trapezoid_fill.h"
#include "raster_fixture.h"

namespace {

using TrapezoidWalkModelTest = RasterTest;

int32_t Whole(Fixed v) {
    return v >> 16;
}
Fixed Floor(Fixed v) {
    return v & ~0xFFFF;
}
Fixed Ceil(Fixed v) {
    return static_cast<Fixed>((int64_t{v} + 0xFFFF) & ~int64_t{0xFFFF});
}
int32_t Truncated(double v) {
    if (!(v > std::numeric_limits<int32_t>::min()))
        return v != v ? 0 : std::numeric_limits<int32_t>::min();
    if (!(v < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// The opaque-copy member of the horizontal family, one step after another. A walk gone out
// past the far side of the texture draws its remaining rows from the last row, as the
// filler does.
void ModelHorizontalFill(FaceQuad face, Bitmap* texture, Rect src, int16_t depth0, int16_t depth1,
                         Bitmap* target) {
    Point2* p = face.p;
    if (p[0].x > p[1].x)
        std::swap(p[0].x, p[1].x);
    if (p[3].x > p[2].x)
        std::swap(p[3].x, p[2].x);
    const bool normal = Whole(p[3].y) >= Whole(p[0].y);
    const Fixed yTop = Floor(normal ? p[0].y : p[3].y);
    const Fixed yBot = Floor(normal ? p[3].y : p[0].y);
    const Fixed xL0 = Floor(normal ? p[0].x : p[3].x);
    const Fixed xR0 = Ceil(normal ? p[1].x : p[2].x);
    const Fixed xL1 = Ceil(normal ? p[3].x : p[0].x);
    const Fixed xR1 = Floor(normal ? p[2].x : p[1].x);
    const double zS = normal ? depth0 : depth1;
    const double zE = normal ? depth1 : depth0;
    int32_t sourceRow = Whole(normal ? src.top : src.bottom);
    const int32_t fraction = (normal ? src.top : src.bottom) & 0xFFFF;
    const float t0 = static_cast<float>(normal ? 0xFFFF - fraction : fraction) / 65536.0f;
    const int32_t sourceStep = normal ? 1 : -1;
    if (yBot == yTop)
        return;
    const Fixed xMin = std::min(xL0, xL1);
    const Fixed xMax = std::max(xR0, xR1);
    float height = static_cast<float>(int64_t{src.bottom} - src.top) / 65536.0f;
    height = std::max(height, 1.0f);
    const Rect clip = target->clipRect;
    if (!(yBot > clip.top && yTop < clip.bottom && xMin < clip.right && xMax > clip.left))
        return;
    int32_t skip = std::max(0, Whole(clip.top) - Whole(yTop));
    const int32_t lines = Whole(yBot) - Whole(yTop);
    int32_t rows = lines - std::max(0, Whole(yBot) - Whole(clip.bottom));
    if (rows < 1)
        return;
    const float k1 = static_cast<float>(1.0 / zS);
    const float k0 = static_cast<float>(1.0 / zE);
    const float dk = static_cast<float>((static_cast<double>(k1) - k0) / height);
    const float dacc = static_cast<float>((lines + 1) / (zS * height));
    const double span = static_cast<double>(int64_t{yBot} - yTop);
    const Fixed stepL = Truncated(std::trunc(65536.0 * ((int64_t{xL1} - xL0) / span)));
    const Fixed stepR = Truncated(std::trunc(65536.0 * ((int64_t{xR1} - xR0) / span)));
    float k = k0 + dk * t0;
    float acc = dacc * t0;
    Fixed xL = xL0, xR = xR0;
    int32_t y = Whole(yTop), count = 0;
    const bool clipped = !(Whole(xMin) >= Whole(clip.left) && Whole(xMax) <= Whole(clip.right));
    const float epsilon = clipped ? 0.0001f : 0.0f;
    const int32_t srcLeft = Whole(src.left);
    const int32_t srcW = Whole(src.right) - srcLeft;
    const int32_t lastRow = BitmapHeight(texture) - 1;
    while (rows > 0) {
        const bool gone = sourceStep > 0 ? sourceRow > lastRow : sourceRow < 0;
        const int32_t reach = gone ? std::numeric_limits<int32_t>::max() : Truncated(acc / k);
        const int32_t row = std::clamp(sourceRow, 0, lastRow);
        while (count < reach) {
            if (rows == 0)
                return;
            --rows;
            if (skip > 0) {
                --skip;
            } else {
                int32_t x0 = Whole(xL);
                const int32_t right = Whole(static_cast<Fixed>(int64_t{xR} + 0xFFFF));
                int32_t n = right - x0;
                if (n > 0) {
                    const int32_t du = static_cast<int32_t>(int64_t{srcW} * 65536 / n);
                    int32_t u = du >> 1;
                    const int32_t leftCut = std::max(0, Whole(clip.left) - x0);
                    const int32_t rightCut = std::max(0, right - Whole(clip.right));
                    if (clipped && (leftCut != 0 || rightCut != 0)) {
                        n -= leftCut + rightCut;
                        x0 += leftCut;
                        u = static_cast<int32_t>(u + int64_t{du} * leftCut);
                    }
                    const uint8_t* texels = BitmapPixels(texture) + row * texture->rowBytes;
                    auto* pixels =
                        reinterpret_cast<uint16_t*>(BitmapPixels(target) + y * target->rowBytes);
                    for (int32_t i = 0; i < n; ++i, u += du)
                        pixels[x0 + i] =
                            ShadeEntryFor(texture->shadeOffset + texels[srcLeft + (u >> 16)]);
                }
            }
            xL += stepL;
            xR += stepR;
            ++y;
            ++count;
        }
        k += dk;
        if (!(k > epsilon))
            k = k1;
        acc += dacc;
        sourceRow += sourceStep;
    }
}

TEST_F(TrapezoidWalkModelTest, EveryPixelOfSeededFacesAgreesWithTheModel) {
    std::mt19937 random(20261222);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto whole = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Bitmap* texture = Texture(64, 64, Numbered);
    texture->shadeOffset = 2048;
    // A target of 48 x 40 inside its sentinel border; faces from well above and left of it
    // to well below and right of it, some only a row or two high.
    Bitmap* blank = Target(48, 40, 0);
    Bitmap* filled = Target(48, 40, 0);
    Bitmap* modelled = Target(48, 40, 0);
    const size_t bytes = static_cast<size_t>(blank->rowBytes) * BitmapHeight(blank);
    int drawn = 0;
    for (int face = 0; face < 600; ++face) {
        SCOPED_TRACE(face);
        std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(filled));
        std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(modelled));
        const double top = uniform(-30, 45);
        const double bottom = face % 5 == 0 ? top + uniform(0, 3) : uniform(-10, 80);
        const double left = uniform(-30, 50), right = left + uniform(0, 60);
        const double lowerLeft = uniform(-40, 60), lowerRight = lowerLeft + uniform(0, 70);
        const FaceQuad quad = Quad(At(left, top), At(right, top + uniform(-1, 1)),
                                   At(lowerRight, bottom + uniform(-1, 1)), At(lowerLeft, bottom));
        const double sourceTop = whole(0, 48) + (face % 3 == 0 ? uniform(0, 1) : 0);
        const double sourceBottom =
            std::min(64.0, sourceTop + whole(1, 24) + (face % 4 == 0 ? uniform(0, 1) : 0));
        const double sourceLeft = whole(0, 32);
        const Rect source = Pixels(sourceLeft, sourceTop, sourceLeft + whole(1, 32), sourceBottom);
        const auto depth0 = static_cast<int16_t>(whole(40, face % 2 ? 6000 : 32000));
        const auto depth1 =
            static_cast<int16_t>(face % 7 == 0 ? depth0 : whole(40, face % 3 ? 6000 : 32000));

        FaceQuad copy = quad;
        FillHorizontalFace(FaceFill::OpaqueCopy, &copy, texture, &source, depth0, depth1,
                           Into(filled));
        ModelHorizontalFill(quad, texture, source, depth0, depth1, modelled);
        ASSERT_TRUE(SameFrame(filled, modelled))
            << "corners (" << left << ", " << top << ") (" << right << ") (" << lowerRight << ", "
            << bottom << ") (" << lowerLeft << "), depths " << depth0 << ", " << depth1;
        drawn += !SameFrame(filled, blank);
    }
    EXPECT_GT(drawn, 300) << "most faces reach the target";
}

} // namespace
