// Both trapezoid filler families against a plain model of their walk, written out step by
// step in the test, on a few hundred faces each made from a fixed seed: perspective depths,
// fractional corners and source edges, faces cut by every side of the clip rectangle, normal
// and reversed. Every pixel of every target must agree, so a faster walk cannot change one.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "raster/trapezoid_fill.h"
#include "raster_fixture.h"

namespace {

using TrapezoidWalkModelTest = RasterTest;

// The arithmetic shift rounds towards minus infinity, so -0.5 becomes row or column -1, not 0.
int32_t Whole(Fixed v) {
    return v >> 16;
}
Fixed Floor(Fixed v) {
    return v & ~0xFFFF;
}
// The sum is taken in 64 bits so that adding 0xFFFF cannot overflow before the mask.
Fixed Ceil(Fixed v) {
    return static_cast<Fixed>((int64_t{v} + 0xFFFF) & ~int64_t{0xFFFF});
}
// Converting an out-of-range double to int32_t is undefined, so values beyond either end saturate.
// The negated test also catches NaN, which becomes 0.
int32_t Truncated(double v) {
    if (!(v > std::numeric_limits<int32_t>::min()))
        return v != v ? 0 : std::numeric_limits<int32_t>::min();
    if (!(v < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// The two families run one walk with the axes exchanged. A line is a target row for the
// horizontal family and a column for the vertical one; each span runs across its line.
struct Family {
    const char* name;
    bool vertical;
};
constexpr Family kHorizontal{"horizontal", false};
constexpr Family kVertical{"vertical", true};

// A corner's place along the walk and across it.
Fixed Along(const Point2& p, Family f) {
    return f.vertical ? p.x : p.y;
}
Fixed& Across(Point2& p, Family f) {
    return f.vertical ? p.y : p.x;
}

// The opaque-copy member of either family, one step after another. A walk gone out past the
// far side of the texture draws its remaining lines from the last row, as the fillers do.
void ModelFill(Family family, FaceQuad face, Bitmap* texture, Rect src, int16_t depth0,
               int16_t depth1, Bitmap* target) {
    Point2* p = face.p;
    if (Across(p[0], family) > Across(p[1], family))
        std::swap(Across(p[0], family), Across(p[1], family));
    if (Across(p[3], family) > Across(p[2], family))
        std::swap(Across(p[3], family), Across(p[2], family));
    const bool normal = Whole(Along(p[3], family)) >= Whole(Along(p[0], family));
    Point2& nearLow = normal ? p[0] : p[3];
    Point2& nearHigh = normal ? p[1] : p[2];
    Point2& farLow = normal ? p[3] : p[0];
    Point2& farHigh = normal ? p[2] : p[1];
    const Fixed lineStart = Floor(Along(nearLow, family));
    const Fixed lineEnd = Floor(Along(farLow, family));
    // The horizontal family widens its upper edge and narrows its lower one; the vertical
    // family floors all four ends.
    const Fixed low0 = Floor(Across(nearLow, family));
    const Fixed high0 =
        family.vertical ? Floor(Across(nearHigh, family)) : Ceil(Across(nearHigh, family));
    const Fixed low1 =
        family.vertical ? Floor(Across(farLow, family)) : Ceil(Across(farLow, family));
    const Fixed high1 = Floor(Across(farHigh, family));
    const double zS = normal ? depth0 : depth1;
    const double zE = normal ? depth1 : depth0;
    int32_t sourceRow = Whole(normal ? src.top : src.bottom);
    const int32_t fraction = (normal ? src.top : src.bottom) & 0xFFFF;
    const float t0 = static_cast<float>(normal ? 0xFFFF - fraction : fraction) / 65536.0f;
    const int32_t sourceStep = normal ? 1 : -1;
    if (lineEnd == lineStart)
        return;
    const Fixed spanMin = std::min(low0, low1);
    const Fixed spanMax = std::max(high0, high1);
    float height = static_cast<float>(int64_t{src.bottom} - src.top) / 65536.0f;
    height = std::max(height, 1.0f);
    const Rect& c = target->clipRect;
    const Fixed clipLineStart = family.vertical ? c.left : c.top;
    const Fixed clipLineEnd = family.vertical ? c.right : c.bottom;
    const Fixed clipSpanStart = family.vertical ? c.top : c.left;
    const Fixed clipSpanEnd = family.vertical ? c.bottom : c.right;
    if (!(lineEnd > clipLineStart && lineStart < clipLineEnd && spanMin < clipSpanEnd &&
          spanMax > clipSpanStart))
        return;
    int32_t skip = std::max(0, Whole(clipLineStart) - Whole(lineStart));
    const int32_t lines = Whole(lineEnd) - Whole(lineStart);
    int32_t rows = lines - std::max(0, Whole(lineEnd) - Whole(clipLineEnd));
    if (rows < 1)
        return;
    const float k1 = static_cast<float>(1.0 / zS);
    const float k0 = static_cast<float>(1.0 / zE);
    const float dk = static_cast<float>((static_cast<double>(k1) - k0) / height);
    const float dacc = static_cast<float>((lines + 1) / (zS * height));
    const double span = static_cast<double>(int64_t{lineEnd} - lineStart);
    const Fixed stepLow = Truncated(std::trunc(65536.0 * ((int64_t{low1} - low0) / span)));
    const Fixed stepHigh = Truncated(std::trunc(65536.0 * ((int64_t{high1} - high0) / span)));
    float k = k0 + dk * t0;
    float acc = dacc * t0;
    Fixed low = low0, high = high0;
    int32_t line = Whole(lineStart), count = 0;
    const bool clipped =
        !(Whole(spanMin) >= Whole(clipSpanStart) && Whole(spanMax) <= Whole(clipSpanEnd));
    const float epsilon = clipped && !family.vertical ? 0.0001f : 0.0f;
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
                int32_t first = Whole(low);
                const int32_t end = Whole(static_cast<Fixed>(int64_t{high} + 0xFFFF));
                int32_t n = end - first;
                if (n > 0) {
                    const int32_t du = static_cast<int32_t>(int64_t{srcW} * 65536 / n);
                    int32_t u = du >> 1;
                    const int32_t lowCut = std::max(0, Whole(clipSpanStart) - first);
                    const int32_t highCut = std::max(0, end - Whole(clipSpanEnd));
                    if (clipped && (lowCut != 0 || highCut != 0)) {
                        n -= lowCut + highCut;
                        first += lowCut;
                        u = static_cast<int32_t>(u + int64_t{du} * lowCut);
                    }
                    const uint8_t* texels = BitmapPixels(texture) + row * texture->rowBytes;
                    for (int32_t i = 0; i < n; ++i, u += du) {
                        const int32_t at = first + i;
                        const int32_t x = family.vertical ? line : at;
                        const int32_t y = family.vertical ? at : line;
                        auto* pixels = reinterpret_cast<uint16_t*>(BitmapPixels(target) +
                                                                   y * target->rowBytes);
                        pixels[x] =
                            ShadeEntryFor(texture->shadeOffset + texels[srcLeft + (u >> 16)]);
                    }
                }
            }
            low += stepLow;
            high += stepHigh;
            ++line;
            ++count;
        }
        k += dk;
        if (!(k > epsilon))
            k = k1;
        acc += dacc;
        sourceRow += sourceStep;
    }
}

void Fill(Family family, FaceQuad* face, const Bitmap* texture, const Rect* source, int16_t depth0,
          int16_t depth1, const FaceTarget& target) {
    if (family.vertical)
        FillVerticalFace(FaceFill::OpaqueCopy, face, texture, source, depth0, depth1, target);
    else
        FillHorizontalFace(FaceFill::OpaqueCopy, face, texture, source, depth0, depth1, target);
}

// A corner with its axes exchanged: a face of the horizontal family becomes one of the
// vertical family.
Point2 Exchanged(Point2 p) {
    return Point2{p.y, p.x};
}

TEST_F(TrapezoidWalkModelTest, EveryPixelOfSeededFacesAgreesWithTheModel) {
    for (const Family family : {kHorizontal, kVertical}) {
        SCOPED_TRACE(family.name);
        std::mt19937 random(20261222);
        auto uniform = [&](double low, double high) {
            return std::uniform_real_distribution<double>(low, high)(random);
        };
        auto whole = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        Bitmap* texture = Texture(64, 64, Numbered);
        texture->shadeOffset = 2048;
        // A target of 48 x 40 inside its sentinel border (40 x 48 for the vertical family);
        // faces from well before its first line to well past its last and past both ends
        // of its spans, some only a line or two long.
        const int spanLength = 48, lineCount = 40;
        const int width = family.vertical ? lineCount : spanLength;
        const int height = family.vertical ? spanLength : lineCount;
        Bitmap* blank = Target(width, height, 0);
        Bitmap* filled = Target(width, height, 0);
        Bitmap* modelled = Target(width, height, 0);
        const size_t bytes = static_cast<size_t>(blank->rowBytes) * BitmapHeight(blank);
        int drawn = 0;
        for (int face = 0; face < 600; ++face) {
            SCOPED_TRACE(face);
            std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(filled));
            std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(modelled));
            // Written for the horizontal family; the vertical one takes the same faces with
            // their axes exchanged.
            const double top = uniform(-30, 45);
            const double bottom = face % 5 == 0 ? top + uniform(0, 3) : uniform(-10, 80);
            const double left = uniform(-30, 50), right = left + uniform(0, 60);
            const double lowerLeft = uniform(-40, 60), lowerRight = lowerLeft + uniform(0, 70);
            FaceQuad quad = Quad(At(left, top), At(right, top + uniform(-1, 1)),
                                 At(lowerRight, bottom + uniform(-1, 1)), At(lowerLeft, bottom));
            if (family.vertical) {
                for (Point2& corner : quad.p)
                    corner = Exchanged(corner);
            }
            const double sourceTop = whole(0, 48) + (face % 3 == 0 ? uniform(0, 1) : 0);
            const double sourceBottom =
                std::min(64.0, sourceTop + whole(1, 24) + (face % 4 == 0 ? uniform(0, 1) : 0));
            const double sourceLeft = whole(0, 32);
            const Rect source =
                Pixels(sourceLeft, sourceTop, sourceLeft + whole(1, 32), sourceBottom);
            const auto depth0 = static_cast<int16_t>(whole(40, face % 2 ? 6000 : 32000));
            const auto depth1 =
                static_cast<int16_t>(face % 7 == 0 ? depth0 : whole(40, face % 3 ? 6000 : 32000));

            FaceQuad copy = quad;
            Fill(family, &copy, texture, &source, depth0, depth1, Into(filled));
            ModelFill(family, quad, texture, source, depth0, depth1, modelled);
            ASSERT_TRUE(SameFrame(filled, modelled))
                << "lines " << top << " to " << bottom << ", spans " << left << " to " << right
                << " and " << lowerLeft << " to " << lowerRight << ", depths " << depth0 << ", "
                << depth1;
            drawn += !SameFrame(filled, blank);
        }
        EXPECT_GT(drawn, 300) << "most faces reach the target";
    }
}

} // namespace
