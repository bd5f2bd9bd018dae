// Axis-aligned boxes of Fixed values holding min <= p < max: containment, clamping a point
// inside, the centre and the intersection of two boxes.
#include "geometry/vector.h"

#include <algorithm>

namespace {

// The lower clamp comes first, so in a box thinner than 1.0 the upper one wins.
Fixed ClampToSpan(Fixed value, Fixed min, Fixed max) {
    if (value < min)
        value = min;
    if (value >= max)
        value = FixedSub(max, kFixedOne);
    return value;
}

} // namespace

bool PointInBox(const Box3* box, const Vector3* point) {
    return point->x >= box->minX && point->y >= box->minY && point->z >= box->minZ &&
           point->x < box->maxX && point->y < box->maxY && point->z < box->maxZ;
}

void ClampPointToBox(const Box3* box, Vector3* point) {
    point->x = ClampToSpan(point->x, box->minX, box->maxX);
    point->y = ClampToSpan(point->y, box->minY, box->maxY);
    point->z = ClampToSpan(point->z, box->minZ, box->maxZ);
}

void BoxCenter(const Box3* box, Vector3* out) {
    out->x = FixedMidpoint(box->minX, box->maxX);
    out->y = FixedMidpoint(box->minY, box->maxY);
    out->z = FixedMidpoint(box->minZ, box->maxZ);
}

// An empty intersection becomes an empty box at its min corner.
bool IntersectBoxes(const Box3* a, const Box3* b, Box3* out) {
    const Box3 meet{std::max(a->minX, b->minX), std::max(a->minY, b->minY),
                    std::max(a->minZ, b->minZ), std::min(a->maxX, b->maxX),
                    std::min(a->maxY, b->maxY), std::min(a->maxZ, b->maxZ)};
    *out = meet;
    if (out->minX < out->maxX && out->minY < out->maxY && out->minZ < out->maxZ)
        return true;
    out->maxX = out->minX;
    out->maxY = out->minY;
    out->maxZ = out->minZ;
    return false;
}
