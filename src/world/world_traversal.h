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

// The view box met with the layout: the camera's column moved into the world, the bounds of
// every row and column, the layers from the farthest and the number of rings of the first.
struct ViewBoxWalk {
    int32_t cx = 0, cy = 0;
    int32_t xlo = 0, ylo = 0, xhi = -1, yhi = -1; // inclusive
    int32_t zNear = 0, zFar = 0;                  // layers zFar - 1 down to zNear
    int32_t rings = 0;                            // of the farthest layer; one fewer each nearer
    ShadeRamp ramp;
};
// False when the box misses the layout (or there is no grid): nothing is visited.
bool StartViewBoxWalk(const WorldLayout* layout, const Box3* viewBox, ViewBoxWalk* walk);

// One layer's rings, from the outermost (rings) in to the camera's column, each row and
// column from its two ends towards the middle: visit(x, y, z, level) for each cell.
template <typename Visit>
void VisitLayerRings(const ViewBoxWalk& w, int32_t z, int32_t rings, int16_t level, Visit&& visit) {
    const int32_t cx = w.cx, cy = w.cy, xlo = w.xlo, ylo = w.ylo, xhi = w.xhi, yhi = w.yhi;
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

// Calls visit(x, y, z, level) for every cell of the view box inside the layout, in drawing
// order. Nothing when the box misses the layout.
template <typename Visit>
void VisitViewBox(const WorldLayout* layout, const Box3* viewBox, Visit&& visit) {
    ViewBoxWalk w;
    if (!StartViewBoxWalk(layout, viewBox, &w))
        return;
    int32_t rings = w.rings;
    for (int32_t z = w.zFar - 1; z >= w.zNear; --z, --rings)
        VisitLayerRings(w, z, rings, NextShadeLevel(&w.ramp), visit);
}

// The cells of one layer that hold a cube code or a mark, as keys that sort into the
// layer's visiting order, with the cell's x and y in the low 32 bits.
struct LayerCells {
    static constexpr int kCapacity = 64 * 64;
    int count = 0;
    uint64_t keys[kCapacity];
};
// Reads the layer's rectangle a machine word at a time and sorts what it finds; false when
// the rectangle is larger than the list holds.
bool CollectLayerCells(const WorldLayout* layout, const ViewBoxWalk& walk, int32_t z, int32_t rings,
                       LayerCells* cells);
inline int32_t LayerCellX(uint64_t key) {
    return static_cast<int32_t>(static_cast<int16_t>(key & 0xFFFF));
}
inline int32_t LayerCellY(uint64_t key) {
    return static_cast<int32_t>(static_cast<int16_t>((key >> 16) & 0xFFFF));
}

// As VisitViewBox, but only the cells that hold a cube code or any mark are visited, in the
// same order; the others, which draw nothing, are passed over without a call.
template <typename Visit>
void VisitOccupiedCells(const WorldLayout* layout, const Box3* viewBox, Visit&& visit) {
    ViewBoxWalk w;
    if (!StartViewBoxWalk(layout, viewBox, &w))
        return;
    LayerCells cells;
    int32_t rings = w.rings;
    for (int32_t z = w.zFar - 1; z >= w.zNear; --z, --rings) {
        const int16_t level = NextShadeLevel(&w.ramp);
        if (CollectLayerCells(layout, w, z, rings, &cells)) {
            for (int i = 0; i < cells.count; ++i)
                visit(LayerCellX(cells.keys[i]), LayerCellY(cells.keys[i]), z, level);
            continue;
        }
        VisitLayerRings(w, z, rings, level, [&](int32_t x, int32_t y, int32_t, int16_t) {
            const int32_t index = WorldCellIndex(layout, x, y, z);
            if ((layout->cells[index] | layout->markers[index]) != 0)
                visit(x, y, z, level);
        });
    }
}

// The faces of the view box in drawing order: cubes and sprites of each cell, and the
// actors of each marked empty cell, whose mark is cleared. A cube hides the actors in its
// cell, and their mark stays.
void EmitWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors, const Box3* viewBox,
                  const FaceSink* sink);
