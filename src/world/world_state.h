// The world's record: the cube types, the texture table, the one layout, the camera and the
// actors. Tables and the camera are blocks of the arena; the layout record and the camera
// that stands in before start-up are held here. A member of the engine context.
#pragma once

#include <cstdint>
#include <string>

#include "findings/diagnostics.h"

#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"

// Where the layout came from, for findings and the level-author tool: the sheet last read,
// the FILENAME item that named it, and the shape of its tiles.
struct LayoutSource {
    bool asked = false;     // a NEWWORLDLAYOUT FILENAME item was read
    bool fromSheet = false; // false: the built-in world is still the layout
    std::string sheet;      // the sheet's program path
    FindingPlace namedAt;   // the item that named it
    int32_t tilesPerRow = 0;
    int32_t innerWidth = 0; // a tile's cells across (x) and down (z), inside its frame
    int32_t innerDepth = 0;
};

struct WorldState {
    CubeType CubeTypes[kCubeTypeCapacity] = {};
    int32_t NextCubeTypeNumber = 1;  // the number the next NEWCUBETYPE makes
    Texture* TextureTable = nullptr; // null before InitTextures
    int16_t TextureCount = 0;
    WorldLayout TheLayout;
    WorldLayout* CurrentLayout = &TheLayout;
    // Points at StartCamera until InitCameraModule moves the camera into the arena, where it
    // has a reference the definition language can carry.
    Camera StartCamera;
    Camera* MainCamera = &StartCamera;
    ActorType* ActorTypeTable = nullptr; // null before InitActors
    int16_t ActorTypeCount = 0;
    ActorList* Actors = nullptr;
    ActorLimitCounts ActorLimits;
    LayoutSource CurrentLayoutSource;
    int32_t LayoutImagesRead = 0; // each replaces the grid the one before it made
    int32_t FacesDrawn = 0; // faces handed to the rasteriser by the last world drawn

    WorldState() = default;
    // The layout and camera pointers point into the record itself.
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;
};

// The record the world calls work on from now on (null: none).
void BindWorldState(WorldState* state);
// The drawers read it for every face, so the look-up is inline.
namespace bound_state {
inline WorldState* world = nullptr;
}
inline WorldState& World() {
    return *bound_state::world;
}
