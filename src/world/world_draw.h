// Drawing the world into the camera's target through the rasteriser: the traversal's faces
// go to DrawFace as they come, so nearer faces paint over farther ones.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

struct FaceSink;
struct WorldFace;

// Hands the face to DrawFace with the render flags of its bitmap.
void DrawWorldFace(const WorldFace* face);
// Draws cell (x, y, z) of the current layout at the shade level.
void DrawCube(int32_t x, int32_t y, int32_t z, int16_t level);
// Draws the actors standing in cell (x, y, z), farthest first.
void DrawActorsInCell(int32_t x, int32_t y, int32_t z);
// Traverses and draws the cells of the view box. Each face goes to faces when given (which
// draws it with DrawWorldFace, or looks at it first: the level-author tool counts what each
// face writes), straight to DrawFace otherwise.
void DrawWorldBox(const Box3* viewBox, const FaceSink* faces = nullptr);
// Draws what the camera sees of the world into its target.
void DrawWorld(const FaceSink* faces = nullptr);
// The world's part of a frame tick, in order: texture animation, backdrop, actors, world.
void DrawWorldFrame(const FaceSink* faces = nullptr);
