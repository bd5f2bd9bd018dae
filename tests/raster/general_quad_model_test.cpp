// The general quad against a plain model of its walk in 32-bit integers, written out step by
// step in the test: seeded convex faces in perspective, cut by the clip, upright and mirrored,
// with fractional corners and source edges. The truncated steps of 1/z and u/z let a span's
// end overshoot the source by a texel or more; where the texel address this gives still lies
// in the texture the model reads it as it stands (the next row's first texel for a column one
// past the row's end), and only an address outside the texture is held to its nearest texel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "raster/general_quad.h"
#include "raster_fixture.h"

namespace {

using GeneralQuadModelTest = RasterTest;

// The shift rounds down for negative values too: -0.5 is -32768 and gives -1, where a division
// would give 0.
int32_t Whole(Fixed v) {
    return v >> 16;
}

// Position and source texel are 16.16 fixed point; z is a plain whole depth and must not be 0,
// since the edges divide by it.
struct ModelCorner {
    int32_t x, y, u, v, z;
};
// One side being walked: the rows left on it and, for the current row, x, 1/z, u/z and v/z with
// their steps per row. Zero rows asks ModelQuad for the next side, which is how both walkers get
// their first one.
struct ModelEdge {
    int32_t rows = 0, x = 0, dx = 0, w = 0, dw = 0, uw = 0, duw = 0, vw = 0, dvw = 0;
};

void SetUpEdge(ModelEdge& e, const ModelCorner& from, const ModelCorner& to) {
    e.rows = Whole(to.y) - Whole(from.y);
    // A side within one row leaves the old values standing; with no rows left, no span is drawn
    // from them.
    if (e.rows == 0)
        return;
    const int32_t length = std::abs(e.rows);
    e.x = from.x;
    // The slope joins whole columns while x keeps its start's fraction: from 2.9 to 6.1 over 4
    // rows the step is (6 - 2) / 4 = 1, giving 2.9, 3.9, 4.9, 5.9.
    e.dx = (Whole(to.x) - Whole(from.x)) * 65536 / e.rows;
    e.w = (1 << 24) / from.z;
    e.dw = ((1 << 24) / to.z - e.w) / length;
    // With w as 2^24 / z and uw as u * 256 / z, uw / w is u / 65536, a whole texel. The product
    // fits 32 bits only while u stays below 128 texels.
    e.uw = from.u * 256 / from.z;
    e.duw = (to.u * 256 / to.z - e.uw) / length;
    e.vw = from.v * 256 / from.z;
    e.dvw = (to.v * 256 / to.z - e.vw) / length;
}

void Step(ModelEdge& e, int32_t n) {
    e.x += e.dx * n;
    e.w += e.dw * n;
    e.uw += e.duw * n;
    e.vw += e.dvw * n;
}

void ModelQuad(const FaceQuad& f, Bitmap* texture, const Rect& s, int16_t depth0, int16_t depth1,
               Bitmap* target) {
    const Rect clip = target->clipRect;
    Rect bounds, meet;
    RectBoundPoints(f.p, 4, &bounds);
    if (!RectInside(&bounds, &clip) && !RectIntersect(&bounds, &clip, &meet))
        return;
    // Exactly two pixels across is still too small; one unit of 1/65536 more passes.
    if (!(bounds.left < bounds.right - 2 * 65536 && bounds.top < bounds.bottom - 2 * 65536))
        return;
    // Right and bottom are pulled in by just under half a texel, so a source edge at 64 gives
    // texel 63 at the corner, not 64.
    const ModelCorner c[4] = {{f.p[0].x, f.p[0].y, s.left, s.top, depth0},
                              {f.p[1].x, f.p[1].y, s.right - 0x7fff, s.top, depth0},
                              {f.p[2].x, f.p[2].y, s.right - 0x7fff, s.bottom - 0x7fff, depth1},
                              {f.p[3].x, f.p[3].y, s.left, s.bottom - 0x7fff, depth1}};
    const int32_t left = Whole(clip.left), right = Whole(clip.right);
    const int32_t width = BitmapWidth(texture), height = BitmapHeight(texture);
    int32_t y = 0;
    auto texel = [&](int32_t u, int32_t v) {
        int32_t at = v * texture->rowBytes + u;
        // The address is tested, not u and v: column -1 of row 3 is still an address in the
        // texture, while column -1 of row 0 is not and becomes column 0.
        if (at < 0 || at >= height * texture->rowBytes)
            at = std::clamp(v, 0, height - 1) * texture->rowBytes + std::clamp(u, 0, width - 1);
        return BitmapPixels(texture)[at];
    };
    // Draws row y from walker a towards b. Either direction covers the same columns, the left end
    // included and the right end not: 2 to 5 and 5 to 2 both fill 2, 3 and 4.
    auto span = [&](const ModelEdge& a, const ModelEdge& b) {
        const int32_t len = Whole(b.x) - Whole(a.x);
        if (len == 0)
            return;
        const int32_t n0 = std::abs(len);
        // Steps come from the uncut length, so clipping doesn't change the texel a column shows.
        const int32_t dw = (b.w - a.w) / n0, duw = (b.uw - a.uw) / n0, dvw = (b.vw - a.vw) / n0;
        int32_t w = a.w, uw = a.uw, vw = a.vw;
        auto advance = [&](int32_t k) {
            w += dw * k;
            uw += duw * k;
            vw += dvw * k;
        };
        auto put = [&](int32_t x) {
            auto* row = reinterpret_cast<uint16_t*>(BitmapPixels(target) + y * target->rowBytes);
            row[x] = ShadeEntryFor(texture->shadeOffset + texel(uw / w, vw / w));
        };
        int32_t x0 = Whole(a.x);
        if (len > 0) {
            if (x0 >= right)
                return;
            int32_t n = Whole(b.x) - x0;
            if (left > x0) {
                n -= left - x0;
                advance(left - x0);
                x0 = left;
            }
            // Beyond the right side only the count shrinks, since those pixels come last. It may
            // fall below zero, and then the loop draws nothing.
            if (Whole(b.x) > right)
                n -= Whole(b.x) - right;
            for (int32_t i = 0; i < n; ++i, advance(1))
                put(x0 + i);
        } else {
            if (x0 < left)
                return;
            int32_t n = x0 - Whole(b.x);
            // Here the right side is cut first and its steps are skipped: from 25 to 10 with the
            // clip at 21, n drops from 15 to 11 and x0 becomes 21, so columns 20 down to 10 are
            // drawn.
            if (x0 > right) {
                n -= x0 - right;
                advance(x0 - right);
                x0 = right;
            }
            if (left > Whole(b.x))
                n -= left - Whole(b.x);
            for (int32_t i = 1; i <= n; ++i) {
                // Stepping comes before drawing because x0 itself lies outside the span.
                advance(1);
                put(x0 - i);
            }
        }
    };
    int top = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].y < c[top].y)
            top = i;
    // Walker a follows the corners in rising order and b in falling order, both from the top one;
    // edges counts the sides not yet taken.
    int cornerA = top, cornerB = top, edges = 4;
    ModelEdge a, b;
    y = Whole(c[top].y);
    for (;;) {
        if (a.rows == 0) {
            SetUpEdge(a, c[cornerA], c[(cornerA + 1) & 3]);
            cornerA = (cornerA + 1) & 3;
            --edges;
        }
        if (b.rows == 0) {
            SetUpEdge(b, c[cornerB], c[(cornerB + 3) & 3]);
            cornerB = (cornerB + 3) & 3;
            --edges;
        }
        // A flat bottom is taken by both walkers, once from each end, which brings the count to -1
        // with no rows left to draw.
        if (edges < 0)
            return;
        // Both sides stay straight for n rows, until the nearer of their next corners.
        int32_t n = std::min(a.rows, b.rows);
        a.rows -= n;
        b.rows -= n;
        int32_t d = Whole(clip.top) - y;
        if (d > 0) {
            // Rows above the clip are stepped over but not drawn, and no further than this band,
            // as the next one may follow another side.
            d = std::min(d, n);
            Step(a, d);
            Step(b, d);
            y += d;
            n -= d;
        }
        int32_t over = y + n - Whole(clip.bottom);
        if (over > 0) {
            over = std::min(over, n);
            n -= over;
        }
        for (; n > 0; --n, ++y) {
            span(a, b);
            Step(a, 1);
            Step(b, 1);
        }
        // Later bands lie lower still, so a cut at the bottom ends the face. With all four sides
        // taken, both walkers have met at the same corner.
        if (over > 0 || edges <= 0)
            return;
    }
}

// True if the corners turn the same way all round, either way; three in a line or a repeated
// corner fail. The model's two walkers rely on this to meet at the bottom.
bool Convex(const FaceQuad& q) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point2 &p0 = q.p[i], &p1 = q.p[(i + 1) & 3], &p2 = q.p[(i + 2) & 3];
        // Products of 16.16 differences outgrow 32 bits, so they are formed in double.
        const double cross =
            double(p1.x - p0.x) * (p2.y - p1.y) - double(p1.y - p0.y) * (p2.x - p1.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign))
            return false;
        sign = s;
    }
    return true;
}

TEST_F(GeneralQuadModelTest, FarDiamondReadsPastTheRowEndAsTheAddressGives) {
    // The lower right side of a diamond far away: the spans' last steps carry u past 63 on
    // rows near the bottom, to the first texels of the rows below.
    Bitmap* texture = Texture(64, 64, Numbered);
    const FaceQuad face = Quad(At(33, 1), At(65, 33), At(33, 65), At(1, 33));
    const Rect source = Pixels(0, 0, 64, 64);
    const int16_t depths[][2] = {{20000, 18000}, {24000, 17000}};
    for (const auto& depth : depths) {
        SCOPED_TRACE(depth[0]);
        Bitmap* drawn = Target(68, 68, 0);
        Bitmap* modelled = Target(68, 68, 0);
        FillGeneralQuad(&face, texture, &source, depth[0], depth[1], Into(drawn));
        ModelQuad(face, texture, source, depth[0], depth[1], modelled);
        ExpectPixels(drawn, 0, [&](int x, int y) { return Pixel(modelled, x, y); });
    }
}

TEST_F(GeneralQuadModelTest, EveryPixelOfSeededFacesAgreesWithTheModel) {
    std::mt19937 random(20261222);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto whole = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Bitmap* texture = Texture(128, 128, Numbered);
    Bitmap* blank = Target(40, 30, 0);
    Bitmap* drawn = Target(40, 30, 0);
    Bitmap* modelled = Target(40, 30, 0);
    const size_t bytes = static_cast<size_t>(blank->rowBytes) * BitmapHeight(blank);
    int faces = 0;
    int shown = 0;
    while (faces < 5000) {
        // Corners around a centre in turn, upright or mirrored, some on whole pixels.
        const double cx = uniform(-10, 50), cy = uniform(-10, 40), turn = uniform(0, 6.283);
        const double sense = faces % 2 ? -1 : 1;
        FaceQuad face;
        for (int i = 0; i < 4; ++i) {
            const double angle = turn + sense * (i * 1.5708 + uniform(-0.5, 0.5));
            const double radius = uniform(3, 30);
            const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
            face.p[i] = faces % 5 == 0 ? At(std::round(x), std::round(y)) : At(x, y);
        }
        if (!Convex(face))
            continue;
        ++faces;
        SCOPED_TRACE(faces);
        const double sourceLeft = whole(0, 60) + (faces % 4 == 0 ? 0.3 : 0);
        const double sourceTop = whole(0, 60) + (faces % 5 == 0 ? 0.7 : 0);
        const Rect source =
            Pixels(sourceLeft, sourceTop, std::min(128.0, sourceLeft + uniform(1, 90)),
                   std::min(128.0, sourceTop + whole(1, 90)));
        const auto depth0 = static_cast<int16_t>(whole(20, 30000));
        const auto depth1 = static_cast<int16_t>(faces % 4 == 1 ? depth0 : whole(20, 30000));
        std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(drawn));
        std::copy_n(BitmapPixels(blank), bytes, BitmapPixels(modelled));
        const Rect clip = faces % 3 == 0 ? Pixels(1.5 + faces % 7, 1.75 + faces % 5, 40.75, 30.5)
                                         : blank->clipRect;
        drawn->clipRect = clip;
        modelled->clipRect = clip;
        FillGeneralQuad(&face, texture, &source, depth0, depth1, Into(drawn));
        ModelQuad(face, texture, source, depth0, depth1, modelled);
        ASSERT_TRUE(SameFrame(drawn, modelled)) << "depths " << depth0 << ", " << depth1;
        shown += !SameFrame(drawn, blank);
    }
    EXPECT_GT(shown, 3500) << "most faces reach the target";
}

} // namespace
