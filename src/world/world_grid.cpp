// The one world layout record, its grid and the default random fill. Strides are the true
// distances of the packing (x fastest, then z, then y), so grids of any size are indexed
// correctly, not only those whose sizes are powers of two.
#include "world/world_layout.h"
#include "world/world_state.h"

#include <cstdint>

#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "world/cube_types.h"

// The memory manager stops the program when no free range can hold a block, so a grid that
// a layout image asks for is first measured against what the arena can still place.
static uint8_t* AllocCellArray(int32_t count) {
    if (!ArenaCanPlace(count))
        return nullptr;
    return static_cast<uint8_t*>(AllocBlock(count, kBlockCleared));
}

static int32_t CellCount(const WorldLayout* layout) {
    return WorldSizeX(layout) * WorldSizeY(layout) * WorldSizeZ(layout);
}

bool CreateWorldGrid(int16_t sizeX, int16_t sizeY, int16_t sizeZ) {
    if (sizeX <= 0 || sizeY <= 0 || sizeZ <= 0)
        return false;
    int64_t count = int64_t(sizeX) * sizeY * sizeZ;
    if (count > INT32_MAX)
        return false;
    uint8_t* cells = AllocCellArray(int32_t(count));
    if (cells == nullptr)
        return false;
    uint8_t* markers = AllocCellArray(int32_t(count));
    if (markers == nullptr) {
        FreeBlock(cells);
        return false;
    }

    WorldLayout* layout = World().CurrentLayout;
    // Nothing keeps the arrays of an earlier grid, so their room goes back to the arena.
    if (layout->cells != nullptr)
        FreeBlock(layout->cells);
    if (layout->markers != nullptr)
        FreeBlock(layout->markers);
    layout->cells = cells;
    layout->markers = markers;
    layout->bounds = Box3{0, 0, 0, IntToFixed(sizeX), IntToFixed(sizeY), IntToFixed(sizeZ)};
    layout->xStride = 1;
    layout->zStride = sizeX;
    layout->yStride = int32_t(sizeX) * sizeZ;
    return true;
}

void FillDefaultLayout() {
    WorldLayout* layout = World().CurrentLayout;
    if (layout->cells == nullptr)
        return;
    int32_t count = CellCount(layout);
    for (int32_t i = 0; i < count; ++i) {
        // Three draws per cell; only the third decides.
        NextRandomEntry();
        NextRandomEntry();
        int16_t draw = NextRandomEntry();
        layout->cells[i] = (draw & 0x1F) == 0 ? 1 : 0;
    }
}

void LayoutStartPosition(const WorldLayout* layout, Vector3* position) {
    if (layout != nullptr && layout->cells != nullptr) {
        int32_t sizeX = WorldSizeX(layout), sizeY = WorldSizeY(layout), sizeZ = WorldSizeZ(layout);
        for (int32_t z = 0; z < sizeZ; ++z)
            for (int32_t y = 0; y < sizeY; ++y)
                for (int32_t x = 0; x < sizeX; ++x)
                    if (layout->cells[WorldCellIndex(layout, x, y, z)] == 1) {
                        // Half a cell in from the cell's corner, one cell up and one back.
                        SetVector3(position, IntToFixed(x) + 0x8000, IntToFixed(y + 1) + 0x8000,
                                   IntToFixed(z - 1) + 0x8000);
                        return;
                    }
    }
    SetVector3FromIntegers(position, 16, 4, 4);
}

void InitWorldLayout(int16_t sizeX, int16_t sizeY, int16_t sizeZ) {
    InitCubeTypes();
    // Start-up: arrays left from an earlier arena are not this arena's to free.
    *World().CurrentLayout = WorldLayout{};
    CreateWorldGrid(sizeX, sizeY, sizeZ);
    FillDefaultLayout();
}
