// What stands where: a meadow one slice thick over a slice of soil, with a pond, a roofless
// brick house, a glass case of bouncing marbles, a wall with a beetle patrolling its top and
// fireflies trailing behind it, a statue on a plinth, trees, flowers and a sign; further back
// a stepped stone mound to fly over.
#include "level_layout.h"

namespace {

constexpr int kSizeX = 32;
constexpr int kSizeY = 8;
constexpr int kSizeZ = 32;
constexpr int kTilesPerRow = 4;
constexpr uint8_t kFrame = 255;

constexpr int kSoilSlice = 0;
constexpr int kGroundSlice = 1;
constexpr int kAboveGround = 2;

// Every cell of the box from (x0, y0, z0) to (x1, y1, z1), both corners included.
void Fill(LevelGrid& grid, int x0, int y0, int z0, int x1, int y1, int z1, uint8_t code) {
    for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                grid.At(x, y, z) = code;
}

void BuildGround(LevelGrid& grid) {
    Fill(grid, 0, kSoilSlice, 0, kSizeX - 1, kSoilSlice, kSizeZ - 1, kSoil);
    Fill(grid, 0, kGroundSlice, 0, kSizeX - 1, kGroundSlice, kSizeZ - 1, kMeadow);
    // The pond: water in the ground slice over a sandy bed.
    Fill(grid, 9, kSoilSlice, 2, 15, kSoilSlice, 5, kPondBed);
    Fill(grid, 9, kGroundSlice, 2, 15, kGroundSlice, 5, kPondWater);
}

// Two slices of wall; the front shows the mural across four cells by two (the picture's bands
// start where x is a multiple of four and y a multiple of two), then a doorway.
void BuildHouse(LevelGrid& grid) {
    constexpr int kLeft = 19, kRight = 26, kFront = 6, kBack = 10;
    constexpr int kTop = kAboveGround + 1;
    Fill(grid, kLeft + 1, kGroundSlice, kFront + 1, kRight - 1, kGroundSlice, kBack - 1, kFloor);
    Fill(grid, kLeft, kAboveGround, kFront, kRight, kTop, kFront, kBrickWall);
    Fill(grid, kLeft, kAboveGround, kBack, kRight, kTop, kBack, kBrickWall);
    Fill(grid, kLeft, kAboveGround, kFront, kLeft, kTop, kBack, kBrickWall);
    Fill(grid, kRight, kAboveGround, kFront, kRight, kTop, kBack, kBrickWall);
    Fill(grid, 20, kAboveGround, kFront, 23, kTop, kFront, kMuralWall);
    Fill(grid, 24, kAboveGround, kFront, 25, kAboveGround, kFront, kEmpty);
    grid.At(kLeft, kTop, 8) = kWindow;
    grid.At(kRight, kTop, 8) = kDarkWindow;
    grid.At(kLeft, kTop, kFront) = kDarkWindow;
    Fill(grid, 22, kTop, kBack, 23, kTop, kBack, kWindow);
    Fill(grid, 21, kAboveGround, 8, 23, kAboveGround, 8, kFloorRug);
    grid.At(24, kAboveGround, 9) = kCrate;
    // Before the doorway: a mat, and a brazier on either side.
    Fill(grid, 24, kAboveGround, kFront - 1, 25, kAboveGround, kFront - 1, kFloorRug);
    grid.At(23, kAboveGround, kFront - 1) = kBrazier;
    grid.At(26, kAboveGround, kFront - 1) = kBrazier;
    grid.At(18, kAboveGround, 6) = kCrate;
    grid.At(18, kAboveGround, 7) = kCrate;
    grid.At(18, kTop, 6) = kCrate;
}

// A glass case on the meadow, one cell deep inside, with a glass lid: the marbles bounce
// between its walls and its lid. The side walls and the lid are two cells thick: a fast
// marble's step can carry it into a single cell of glass and out beyond it, never through
// two. The marbles never move in depth, so the front and back stay one cell thin and the
// marbles show through them.
void BuildMarbleCase(LevelGrid& grid) {
    constexpr int kLeft = 4, kRight = 10, kFront = 7, kBack = 9;
    constexpr int kLid = kAboveGround + 3; // the lid's lower slice
    constexpr int kInside = 8;
    Fill(grid, kLeft, kAboveGround, kFront, kRight, kLid + 1, kBack, kGlassCase);
    Fill(grid, kLeft + 2, kAboveGround, kInside, kRight - 2, kLid - 1, kInside, kEmpty);
    grid.At(6, kAboveGround + 2, kInside) = kMarbleActor;
    grid.At(7, kAboveGround, kInside) = kRedMarbleActor;
    grid.At(8, kAboveGround + 1, kInside) = kMarbleActor;
}

// The beetle walks the top of the wall and turns at its ends; each firefly follows the one
// spawned just before it, the first the beetle.
void BuildWall(LevelGrid& grid) {
    constexpr int kLeft = 12, kRight = 17, kDepth = 7;
    constexpr int kWalk = kAboveGround + 2;
    Fill(grid, kLeft, kAboveGround, kDepth, kRight, kWalk - 1, kDepth, kStoneBlock);
    grid.At(kLeft, kWalk, kDepth) = kBeetleActor;
    for (int x = kLeft + 1; x <= kLeft + 3; ++x)
        grid.At(x, kWalk, kDepth) = kFireflyActor;
}

void BuildGarden(LevelGrid& grid) {
    grid.At(16, kAboveGround, 5) = kStoneBlock;
    grid.At(16, kAboveGround + 1, 5) = kStatueActor;
    grid.At(19, kAboveGround, 5) = kSignpost;
    // Trees are two cells tall: their picture is cut into a lower and an upper band.
    struct Spot {
        int x, z;
    };
    for (const Spot tree : {Spot{11, 6}, Spot{27, 6}, Spot{15, 10}, Spot{4, 16}, Spot{27, 15},
                            Spot{22, 20}, Spot{8, 24}, Spot{25, 27}})
        Fill(grid, tree.x, kAboveGround, tree.z, tree.x, kAboveGround + 1, tree.z, kOakTree);
    for (const Spot flowers : {Spot{18, 5}, Spot{3, 9}, Spot{2, 7}, Spot{21, 5}, Spot{13, 10},
                               Spot{16, 11}, Spot{6, 13}, Spot{20, 14}, Spot{29, 18}, Spot{3, 21}})
        grid.At(flowers.x, kAboveGround, flowers.z) = kFlowerBed;
}

// A mound of stone in four steps, each a ring one cell in from the one below.
void BuildMound(LevelGrid& grid) {
    constexpr int kLeft = 11, kRight = 20, kFront = 17, kBack = 26;
    for (int step = 0; step < 4; ++step)
        Fill(grid, kLeft + step, kAboveGround + step, kFront + step, kRight - step,
             kAboveGround + step, kBack - step, kStoneBlock);
    grid.At(15, kAboveGround + 4, 21) = kBrazier;
}

} // namespace

LevelGrid BuildLevelGrid() {
    LevelGrid grid{
        kSizeX, kSizeY, kSizeZ,
        std::vector<uint8_t>(static_cast<std::size_t>(kSizeX) * kSizeY * kSizeZ, kEmpty)};
    BuildGround(grid);
    BuildHouse(grid);
    BuildMarbleCase(grid);
    BuildWall(grid);
    BuildGarden(grid);
    BuildMound(grid);
    grid.At(16, 7, 2) = kStartCell;
    return grid;
}

IndexedImage LayoutSheet(const LevelGrid& grid) {
    const int tileWidth = grid.sizeX + 2;
    const int tileHeight = grid.sizeZ + 2;
    const int tileRows = (grid.sizeY + kTilesPerRow - 1) / kTilesPerRow;
    IndexedImage sheet = BlankImage(kTilesPerRow * tileWidth, tileRows * tileHeight);
    for (int slice = 0; slice < grid.sizeY; ++slice) {
        const int left = slice % kTilesPerRow * tileWidth;
        const int top = slice / kTilesPerRow * tileHeight;
        FillBox(sheet, left + 1, top, left + tileWidth - 1, top + 1, kFrame);
        FillBox(sheet, left, top + 1, left + 1, top + tileHeight - 1, kFrame);
        FillBox(sheet, left + 1, top + tileHeight - 1, left + tileWidth - 1, top + tileHeight,
                kFrame);
        FillBox(sheet, left + tileWidth - 1, top + 1, left + tileWidth, top + tileHeight - 1,
                kFrame);
        for (int z = 0; z < grid.sizeZ; ++z)
            for (int x = 0; x < grid.sizeX; ++x)
                Put(sheet, left + 1 + x, top + grid.sizeZ - z, grid.At(x, slice, z));
    }
    return sheet;
}

FilePaletteBytes LayoutLegendPalette() {
    FilePaletteBytes bytes{};
    for (int value = 0; value < 256; ++value) {
        int red = 0, green = 0, blue = 0;
        if (value == kFrame) {
            red = green = blue = 255;
        } else if (value != kEmpty) {
            // A colour of its own from the grain; actors in the brighter half.
            const int base = value >= kMarbleActor ? 128 : 64;
            red = base + Grain(value, 0, 113) % 128;
            green = base + Grain(value, 1, 113) % 128;
            blue = base + Grain(value, 2, 113) % 128;
        }
        SetStoredColour(bytes, static_cast<uint8_t>(value), red, green, blue);
    }
    return bytes;
}
