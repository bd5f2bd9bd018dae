// A face as the world hands it to the rasteriser: the projected quad, the texture's current
// frame, the part of it to map, the depths of the quad's two edges and the shade offset.
// Projection fills these records; only the drawing code passes them on to DrawFace. The
// small steps every face takes are inline here.
#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry/rect.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"

struct Texture;

struct WorldFace {
    FaceQuad quad;
    Bitmap* bitmap = nullptr;
    Rect source;
    int16_t depth0 = 0; // depth of P0-P1
    int16_t depth1 = 0; // depth of P3-P2
    uint16_t shade = 0; // 0 keeps the bitmap's own shade offset
};

// value shifted left by count, or right (arithmetic) by -count when count is negative, as
// 32-bit arithmetic does it: bits shifted out are lost, and counts of 32 or more give 0 to
// the left and the sign to the right.
inline Fixed ShiftBySignedCount(Fixed value, int32_t count) {
    if (count >= 0)
        return count >= 32 ? 0 : Fixed(uint32_t(value) << count);
    return count <= -32 ? (value < 0 ? -1 : 0) : value >> -count;
}

// The two depths of a face (Fixed depths shifted right by 8) as 16-bit values. Depths that
// fit are kept; larger ones (deep views with a large depth scale) are halved together until
// both fit, which keeps their ratio, the only thing the fillers read of them.
void SetFaceDepths(WorldFace* face, Fixed depth0, Fixed depth1);

// The source rectangle held to the bitmap's bounds, so that the rasteriser never reads
// outside the bitmap (a frame sequence may hold frames of several sizes); false when
// nothing of it is left.
inline bool FitSourceRect(const Bitmap* bitmap, Rect* source) {
    const Rect& bounds = bitmap->bounds;
    auto into = [](Fixed value, Fixed low, Fixed high) {
        return std::min(std::max(value, low), high);
    };
    source->left = into(source->left, bounds.left, bounds.right);
    source->right = into(source->right, bounds.left, bounds.right);
    source->top = into(source->top, bounds.top, bounds.bottom);
    source->bottom = into(source->bottom, bounds.top, bounds.bottom);
    return source->left <= source->right && source->top <= source->bottom;
}

// Where projected faces go, in drawing order: the rasteriser while the program runs, a
// recorder in tests of what the world draws.
struct FaceSink {
    void (*take)(const WorldFace* face, void* context) = nullptr;
    void* context = nullptr;
};
