// The painter's order of the world, with no depth buffer: the cells of a view box around
// the camera, layer by layer from the farthest depth to the camera's own, and in each layer
// in square rings from the outside in towards the camera's column, each row and column from
// its two ends towards the middle. Farther layers get darker shade levels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry/vector.h"
#include "world/world_layout.h"

struct FaceSink;

struct Camera;
struct ActorList;

constexpr int16_t kBrightestShadeLevel = 8; // the unshaded palette, shade offset 2,048
constexpr int16_t kShadeStep = 256;         // shade offset per level

// The block of whole cells the camera sees: r layers from its own (r from its distance,
// held to 8 to 12) and 2r + 2 cells to each side.
Box3 CameraViewBox(const Camera* camera);

// The shade levels run up by 16 / n per layer from the farthest and stop at 8.
struct ShadeRamp {
    Fixed step = 0;
    Fixed value = 0;
};
ShadeRamp StartShadeRamp(int32_t layers);
int16_t NextShadeLevel(ShadeRamp* ramp);

// Calls visit(x, y, z, level) for every cell of the view box inside the layout, in drawing
// order. Nothing when the box misses the layout.
template <typename Visit>
void VisitViewBox(const WorldLayout* layout, const Box3* viewBox, Visit&& visit) {
    Vector3 centre;
    BoxCenter(viewBox, &centre);
    Box3 box;
    if (layout->cells == nullptr || !IntersectBoxes(viewBox, &layout->bounds, &box))
        return;
    // The camera's column, moved into the world when the camera lies outside it.
    ClampPointToBox(&box, &centre);
    const int32_t cx = FixedToInt(centre.x), cy = FixedToInt(centre.y);
    const int32_t xlo = FixedToInt(box.minX), ylo = FixedToInt(box.minY);
    const int32_t xhi = FixedToInt(box.maxX) - 1, yhi = FixedToInt(box.maxY) - 1;
    const int32_t zNear = FixedToInt(box.minZ), zFar = FixedToInt(box.maxZ);
    ShadeRamp ramp = StartShadeRamp(zFar - zNear);
    const int32_t boxWidth = FixedToInt(FixedSub(viewBox->maxX, viewBox->minX));
    const int32_t boxHeight = FixedToInt(FixedSub(viewBox->maxY, viewBox->minY));
    int32_t rings = std::max(boxWidth, boxHeight) >> 1;

    for (int32_t z = zFar - 1; z >= zNear; --z, --rings) {
        const int16_t level = NextShadeLevel(&ramp);
        auto row = [&](int32_t y, int32_t i) {
            for (int32_t x = std::max(cx - i, xlo); x < cx; ++x)
                visit(x, y, z, level);
            for (int32_t x = std::min(cx + i, xhi); x >= cx; --x)
                visit(x, y, z, level);
        };
        auto column = [&](int32_t x, int32_t i) {
            for (int32_t y = std::min(cy + i - 1, yhi); y > cy; --y)
                visit(x, y, z, level);
            for (int32_t y = std::max(cy - i + 1, ylo); y <= cy; ++y)
                visit(x, y, z, level);
        };
        for (int32_t i = rings; i >= 0; --i) {
            if (cy + i <= yhi)
                row(cy + i, i);
            if (i == 0)
                break;
            if (cy - i >= ylo)
                row(cy - i, i);
            if (cx - i >= xlo)
                column(cx - i, i);
            if (cx + i <= xhi)
                column(cx + i, i);
        }
    }
}

// The faces of the view box in drawing order: cubes and sprites of each cell, and the
// actors of each marked empty cell, whose mark is cleared. A cube hides the actors in its
// cell, and their mark stays.
void EmitWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors, const Box3* viewBox,
                  const FaceSink* sink);
