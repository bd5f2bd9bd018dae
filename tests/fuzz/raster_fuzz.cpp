// Draws one face through DrawFace with everything its callers choose taken from the input:
// the corners (often shaped as a rectangle or a trapezoid, so that every routine is reached),
// the depths, the shade offset, the render flags, the heading and view centre, the target's
// size and clip rectangle, the texture and its source rectangle. The callers' contract holds:
// the source rectangle lies inside the texture, the depths are positive and the shade offset
// leaves room for 256 values. Texture and target pixels lie in blocks of their own exact size,
// so that reading or writing past them is caught, and every target pixel outside the clip
// rectangle must keep its sentinel.
#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "pixels/shade_table.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr uint16_t kSentinel = 0x2A5A;
constexpr int kMaxTexture = 96;
constexpr int kMaxTargetWidth = 400;
constexpr int kMaxTargetHeight = 300;

std::vector<uint16_t> gShades;
std::vector<Fixed> gSines;

void SetUp() {
    InitMemory();
    gShades.assign(kShadeTableHeaderWords + kShadeTableEntries, 0);
    gShades[0] = static_cast<uint16_t>(kShadeTableEntries);
    for (int e = 0; e < kShadeTableEntries; ++e)
        gShades[kShadeTableHeaderWords + e] = static_cast<uint16_t>((e * 5 + 1) & 0x7FFF);
    Pixels().ShadeTable = gShades.data();
    gSines.assign(kSineEntries, 0);
    BuildSineTable(gSines.data());
    Math().SineTable = gSines.data();
}

// A bitmap record over pixels held outside the arena.
Bitmap WrapPixels(void* pixels, int width, int height, int16_t depth) {
    Bitmap b;
    b.depth = depth;
    b.rowBytes = static_cast<int16_t>(width * depth / 8);
    RectSet(&b.bounds, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
    b.clipRect = b.bounds;
    b.pixels = WrapMemory(b.rowBytes * height, pixels);
    return b;
}

// A coordinate in pixels with a fraction, reaching well past the target on every side.
Fixed Coordinate(FuzzedDataProvider& in, int extent) {
    return in.ConsumeIntegralInRange<Fixed>(-2 * extent * kFixedOne, 3 * extent * kFixedOne);
}

// A source rectangle inside the texture, with fractions, possibly empty.
Rect SourceInside(FuzzedDataProvider& in, int width, int height) {
    Fixed x0 = in.ConsumeIntegralInRange<Fixed>(0, width * kFixedOne);
    Fixed x1 = in.ConsumeIntegralInRange<Fixed>(0, width * kFixedOne);
    Fixed y0 = in.ConsumeIntegralInRange<Fixed>(0, height * kFixedOne);
    Fixed y1 = in.ConsumeIntegralInRange<Fixed>(0, height * kFixedOne);
    return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

FaceQuad Face(FuzzedDataProvider& in, int width, int height) {
    FaceQuad q;
    for (Point2& p : q.p)
        p = Point2{Coordinate(in, width), Coordinate(in, height)};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: // an aligned rectangle, in either orientation
        q.p[1].y = q.p[0].y;
        q.p[3].x = q.p[0].x;
        q.p[2] = Point2{q.p[1].x, q.p[3].y};
        break;
    case 1: // parallel edges across the screen
        q.p[1].y = q.p[0].y;
        q.p[2].y = q.p[3].y;
        break;
    case 2: // parallel edges down the screen
        q.p[1].x = q.p[0].x;
        q.p[2].x = q.p[3].x;
        break;
    default:
        break;
    }
    return q;
}

Angle Heading(FuzzedDataProvider& in) {
    const Angle turns[] = {0, 0x4000, 0x8000, 0xC000};
    return in.ConsumeBool() ? turns[in.ConsumeIntegralInRange(0, 3)] : in.ConsumeIntegral<Angle>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (SetUp(), true);
    (void)prepared;
    FuzzedDataProvider in(data, size);

    const int textureWidth = in.ConsumeIntegralInRange(1, kMaxTexture);
    const int textureHeight = in.ConsumeIntegralInRange(1, kMaxTexture);
    const int targetWidth = in.ConsumeIntegralInRange(1, kMaxTargetWidth);
    const int targetHeight = in.ConsumeIntegralInRange(1, kMaxTargetHeight);

    std::vector<uint8_t> texels(static_cast<size_t>(textureWidth) * textureHeight);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(i * 37 + 11);
    const std::vector<uint8_t> chosen = in.ConsumeBytes<uint8_t>(texels.size());
    std::copy(chosen.begin(), chosen.end(), texels.begin());
    Bitmap texture = WrapPixels(texels.data(), textureWidth, textureHeight, 8);
    texture.renderFlags = in.ConsumeIntegral<uint16_t>();
    texture.shadeOffset = in.ConsumeIntegralInRange<uint16_t>(0, kMaxShadeOffset);
    texture.clipRect = SourceInside(in, textureWidth, textureHeight);

    std::vector<uint16_t> pixels(static_cast<size_t>(targetWidth) * targetHeight, kSentinel);
    Bitmap target = WrapPixels(pixels.data(), targetWidth, targetHeight, 16);
    const int16_t clipLeft = in.ConsumeIntegralInRange<int16_t>(-8, targetWidth + 8);
    const int16_t clipTop = in.ConsumeIntegralInRange<int16_t>(-8, targetHeight + 8);
    const int16_t clipRight = in.ConsumeIntegralInRange<int16_t>(-8, targetWidth + 8);
    const int16_t clipBottom = in.ConsumeIntegralInRange<int16_t>(-8, targetHeight + 8);
    RectSet(&target.clipRect, clipLeft, clipTop, clipRight, clipBottom);

    // A braced list is read left to right, so the input is taken in this order.
    const FaceView view{{&target, target.clipRect},
                        Point2{Coordinate(in, targetWidth), Coordinate(in, targetHeight)},
                        Heading(in)};

    const bool ownSource = in.ConsumeBool();
    const Rect source = SourceInside(in, textureWidth, textureHeight);
    const int16_t depth0 = in.ConsumeIntegralInRange<int16_t>(1, INT16_MAX);
    const int16_t depth1 =
        in.ConsumeBool() ? depth0 : in.ConsumeIntegralInRange<int16_t>(1, INT16_MAX);
    const uint16_t shade = in.ConsumeIntegralInRange<uint16_t>(0, kMaxShadeOffset);
    const uint16_t flags = in.ConsumeIntegral<uint16_t>();
    const FaceQuad face = Face(in, targetWidth, targetHeight);

    DrawFace(view, &face, &texture, ownSource ? &source : nullptr, depth0, depth1, shade, flags);

    // Only pixels inside both the clip rectangle and the bounds may have changed.
    const int left = std::max<int>(clipLeft, 0), right = std::min<int>(clipRight, targetWidth);
    const int top = std::max<int>(clipTop, 0), bottom = std::min<int>(clipBottom, targetHeight);
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x) {
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            if (!inside && pixels[static_cast<size_t>(y) * targetWidth + x] != kSentinel)
                std::abort();
        }
    FreeHandle(texture.pixels);
    FreeHandle(target.pixels);
    return 0;
}
