// The world layout: a grid of one-byte cube codes (0 empty, 1-127 cube types, 128-255 actor
// starts) and a grid of the same shape for the actors' per-frame marks. x varies fastest,
// then z, then y, so the grid is a stack of y-slices of size z rows of size x cells.
// Index cells only through WorldCellIndex, whose strides hold for grids of any size.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

constexpr uint8_t kActorMarker = 1; // bit 0 of a markers byte

struct WorldLayout {
    uint8_t* cells = nullptr;
    uint8_t* markers = nullptr;
    Box3 bounds; // (0, 0, 0) to (size x, size y, size z)
    int32_t xStride = 0;
    int32_t yStride = 0;
    int32_t zStride = 0;
};

// The one layout of the program.

// Clears the cube types, then makes the default grid and fills it with random cubes of
// type 1.
void InitWorldLayout(int16_t sizeX, int16_t sizeY, int16_t sizeZ);

// A new zero-filled grid. Sizes of 0 or less, or arrays the arena cannot hold, leave the
// previous grid in place and give false.
bool CreateWorldGrid(int16_t sizeX, int16_t sizeY, int16_t sizeZ);

// About one cell in 32 becomes 1, three draws of the shared random sequence per cell.
void FillDefaultLayout();

// Replaces the grid with the sheet of framed tiles in the 8-bit image; false, with the
// previous grid kept, when the image holds no usable tile or the grid cannot be made.
bool LoadLayoutImage(const char* name);

inline int32_t WorldSizeX(const WorldLayout* layout) {
    return layout->bounds.maxX >> 16;
}
inline int32_t WorldSizeY(const WorldLayout* layout) {
    return layout->bounds.maxY >> 16;
}
inline int32_t WorldSizeZ(const WorldLayout* layout) {
    return layout->bounds.maxZ >> 16;
}

inline bool WorldCellInGrid(const WorldLayout* layout, int32_t x, int32_t y, int32_t z) {
    return x >= 0 && y >= 0 && z >= 0 && x < WorldSizeX(layout) && y < WorldSizeY(layout) &&
           z < WorldSizeZ(layout);
}
// The byte offset of cell (x, y, z). The cell must lie in the grid.
inline int32_t WorldCellIndex(const WorldLayout* layout, int32_t x, int32_t y, int32_t z) {
    return x * layout->xStride + y * layout->yStride + z * layout->zStride;
}

// The camera's start: (x + 0.5, y + 1.5, z - 0.5) for the first cell of code 1 scanning z
// outermost, then y, then x; (16.0, 4.0, 4.0) when no cell holds 1 or there is no grid.
void LayoutStartPosition(const WorldLayout* layout, Vector3* position);
