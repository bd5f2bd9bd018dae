// The bundled level's world: a grid of cube codes, and the layout image that carries it (a
// sheet of framed tiles, one tile per horizontal slice of the grid).
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "system_palette.h"

// Cube codes: the numbers of the cube types in the order the level's cube-type file defines
// them, the first one being 1.
enum CubeCode : uint8_t {
    kEmpty = 0,
    kStartCell = 1, // draws nothing; the camera starts just above and in front of it
    kMeadow,
    kSoil,
    kPondBed,
    kPondWater,
    kBrickWall,
    kMuralWall,
    kWindow,
    kGlassCase,
    kDarkWindow,
    kFloor,
    kCrate,
    kStoneBlock,
    kSignpost,
    kFlowerBed,
    kOakTree,
    kFloorRug,
    kBrazier,
    kCubeCodeEnd,
};

// Actor codes: 128 plus the number of the actor type in the order the actor file defines them.
enum ActorCode : uint8_t {
    kMarbleActor = 128,
    kRedMarbleActor,
    kBeetleActor,
    kFireflyActor,
    kStatueActor,
    kActorCodeEnd,
};

struct LevelGrid {
    int sizeX = 0;
    int sizeY = 0; // slices, bottom first
    int sizeZ = 0; // depth, away from the viewer
    std::vector<uint8_t> cells;

    uint8_t& At(int x, int y, int z) {
        return cells[(static_cast<std::size_t>(y) * sizeZ + z) * sizeX + x];
    }
    uint8_t At(int x, int y, int z) const {
        return cells[(static_cast<std::size_t>(y) * sizeZ + z) * sizeX + x];
    }
};

LevelGrid BuildLevelGrid();

// Tiles of (sizeX + 2) x (sizeZ + 2) pixels, four to a row; inside a tile's frame the bottom
// row is depth 0. The frame's top and left edges are drawn and its corners left 0, which is
// how the reader measures a tile.
IndexedImage LayoutSheet(const LevelGrid& grid);

// The layout image's own palette, for an author who opens it in an image editor: empty cells
// black, the frame white, each cube code and actor code a colour of its own.
FilePaletteBytes LayoutLegendPalette();
