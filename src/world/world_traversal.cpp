// The view box around the camera and the shade ramp of its layers.
#include "world/world_traversal.h"

#include "world/camera.h"

namespace {

constexpr int32_t kMostLayers = 12;
constexpr int32_t kFewestLayers = 8;

// Whole-cell box corners as Fixed; corners beyond the Fixed range are held at its ends, so
// a camera far outside the world sees a box that misses it instead of one that wraps.
Fixed CellCorner(int64_t cell) {
    return IntToFixed(int32_t(std::clamp<int64_t>(cell, INT16_MIN, INT16_MAX)));
}

} // namespace

Box3 CameraViewBox(const Camera* camera) {
    const Vector3& p = camera->position;
    const int64_t ix = FixedToInt(p.x), iy = FixedToInt(p.y), iz = FixedToInt(p.z);
    const int32_t layers =
        std::max(std::min<int32_t>(FixedToInt(camera->distance), kMostLayers), kFewestLayers);
    const int32_t side = 2 * layers + 2;
    return Box3{CellCorner(ix - side), CellCorner(iy - side), CellCorner(iz),
                CellCorner(ix + side), CellCorner(iy + side), CellCorner(iz + layers)};
}

ShadeRamp StartShadeRamp(int32_t layers) {
    ShadeRamp ramp;
    ramp.step = layers > 0 ? IntToFixed(16) / layers : 0;
    return ramp;
}

int16_t NextShadeLevel(ShadeRamp* ramp) {
    ramp->value = FixedAdd(ramp->value, ramp->step);
    // Past the brightest level the whole part stops and the fraction runs on.
    if (FixedToInt(ramp->value) > kBrightestShadeLevel)
        ramp->value = IntToFixed(kBrightestShadeLevel) | (ramp->value & 0xFFFF);
    return FixedToInt(ramp->value);
}
