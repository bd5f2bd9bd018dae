// The view box around the camera and the shade ramp of its layers.
#include "world/world_traversal.h"

#include <cstdlib>
#include <cstring>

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

bool StartViewBoxWalk(const WorldLayout* layout, const Box3* viewBox, ViewBoxWalk* walk) {
    Vector3 centre;
    BoxCenter(viewBox, &centre);
    Box3 box;
    if (layout->cells == nullptr || !IntersectBoxes(viewBox, &layout->bounds, &box))
        return false;
    // The camera's column, moved into the world when the camera lies outside it.
    ClampPointToBox(&box, &centre);
    walk->cx = FixedToInt(centre.x);
    walk->cy = FixedToInt(centre.y);
    walk->xlo = FixedToInt(box.minX);
    walk->ylo = FixedToInt(box.minY);
    walk->xhi = FixedToInt(box.maxX) - 1;
    walk->yhi = FixedToInt(box.maxY) - 1;
    walk->zNear = FixedToInt(box.minZ);
    walk->zFar = FixedToInt(box.maxZ);
    walk->ramp = StartShadeRamp(walk->zFar - walk->zNear);
    const int32_t boxWidth = FixedToInt(FixedSub(viewBox->maxX, viewBox->minX));
    const int32_t boxHeight = FixedToInt(FixedSub(viewBox->maxY, viewBox->minY));
    walk->rings = std::max(boxWidth, boxHeight) >> 1;
    return true;
}

namespace {

// Where a cell comes in its layer's visit: rings from the outermost, then the row above the
// camera's column, the row below, the column to the left and the one to the right, each
// from its two ends towards the middle (see VisitLayerRings). The cell's x and y ride in the
// low bits.
uint64_t VisitKey(const ViewBoxWalk& w, int32_t rings, int32_t x, int32_t y, int32_t ring) {
    const int32_t dx = x - w.cx, dy = y - w.cy;
    int32_t part = 0, place = 0;
    if (dy == ring || dy == -ring) {
        part = dy > 0 || ring == 0 ? 0 : 1;
        place = dx < 0 ? dx + ring : 2 * ring - dx;
    } else {
        part = dx < 0 ? 2 : 3;
        place = dy > 0 ? ring - 1 - dy : 2 * ring - 1 + dy;
    }
    return uint64_t(uint32_t(rings - ring) & 0xFFFF) << 48 | uint64_t(part) << 46 |
           uint64_t(uint32_t(place) & 0x3FFF) << 32 | uint64_t(uint16_t(y)) << 16 | uint16_t(x);
}

} // namespace

bool CollectLayerCells(const WorldLayout* layout, const ViewBoxWalk& walk, int32_t z, int32_t rings,
                       LayerCells* cells) {
    cells->count = 0;
    const int32_t columns = walk.xhi - walk.xlo + 1;
    const int32_t rows = walk.yhi - walk.ylo + 1;
    if (columns <= 0 || rows <= 0 || rings < 0)
        return true;
    if (layout->xStride != 1 || int64_t{columns} * rows > LayerCells::kCapacity)
        return false;
    for (int32_t y = walk.ylo; y <= walk.yhi; ++y) {
        const int32_t first = WorldCellIndex(layout, walk.xlo, y, z);
        const uint8_t* cell = layout->cells + first;
        const uint8_t* mark = layout->markers + first;
        auto take = [&](int32_t i) {
            if ((cell[i] | mark[i]) == 0)
                return;
            const int32_t x = walk.xlo + i;
            const int32_t ring = std::max(std::abs(x - walk.cx), std::abs(y - walk.cy));
            if (ring <= rings)
                cells->keys[cells->count++] = VisitKey(walk, rings, x, y, ring);
        };
        int32_t i = 0;
        // Eight cells at a time, most of them empty.
        for (; i + 8 <= columns; i += 8) {
            uint64_t codes = 0, marks = 0;
            std::memcpy(&codes, cell + i, sizeof codes);
            std::memcpy(&marks, mark + i, sizeof marks);
            if ((codes | marks) != 0)
                for (int32_t k = i; k < i + 8; ++k)
                    take(k);
        }
        for (; i < columns; ++i)
            take(i);
    }
    std::sort(cells->keys, cells->keys + cells->count);
    return true;
}
