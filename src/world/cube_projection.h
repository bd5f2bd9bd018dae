// Projection of one cell of the layout: its corners seen from the camera with a simple
// perspective (depth lifts points on the screen, which tilts the view downwards), the faces
// that can be seen past its neighbours, and for each face the quad, the texture band of the
// cell and the depths that the rasteriser draws it with.
#pragma once

#include <cstdint>

#include "world/world_face.h"

struct Camera;
struct WorldLayout;

// A cube shows at most three faces: top or bottom, left or right, front.
constexpr int kMaxCellFaces = 3;

struct CellFaces {
    int count = 0;
    WorldFace faces[kMaxCellFaces];
};

// The faces of cell (x, y, z) in drawing order, each with shade level x 256. Nothing for an
// empty cell, a cell wholly in front of the near plane, or a face without a texture bitmap.
void ProjectCell(const WorldLayout* layout, const Camera* camera, int32_t x, int32_t y, int32_t z,
                 int16_t level, CellFaces* out);
