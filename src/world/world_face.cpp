// The arithmetic that cube and actor projection share: shifts by the camera's signed scale
// counts, face depths as the rasteriser takes them, and source rectangles held to the frame.
#include "world/world_face.h"

#include <algorithm>

#include "resources/bitmap.h"

Fixed ShiftBySignedCount(Fixed value, int32_t count) {
    if (count >= 0)
        return count >= 32 ? 0 : Fixed(uint32_t(value) << count);
    return count <= -32 ? (value < 0 ? -1 : 0) : value >> -count;
}

void SetFaceDepths(WorldFace* face, Fixed depth0, Fixed depth1) {
    int32_t d0 = depth0 >> 8, d1 = depth1 >> 8;
    while (d0 > INT16_MAX || d1 > INT16_MAX) {
        d0 >>= 1;
        d1 >>= 1;
    }
    face->depth0 = int16_t(d0);
    face->depth1 = int16_t(d1);
}

static Fixed ClampInto(Fixed value, Fixed low, Fixed high) {
    return std::min(std::max(value, low), high);
}

bool FitSourceRect(const Bitmap* bitmap, Rect* source) {
    const Rect& bounds = bitmap->bounds;
    source->left = ClampInto(source->left, bounds.left, bounds.right);
    source->right = ClampInto(source->right, bounds.left, bounds.right);
    source->top = ClampInto(source->top, bounds.top, bounds.bottom);
    source->bottom = ClampInto(source->bottom, bounds.top, bounds.bottom);
    return source->left <= source->right && source->top <= source->bottom;
}
