// Drawing the world into the camera's target through the rasteriser: the traversal's faces
// go to DrawFace as they come, so nearer faces paint over farther ones.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

struct FaceView;
struct WorldFace;

// Hands the face to DrawFace, drawn in view with the render flags of its bitmap.
void DrawWorldFace(const WorldFace* face, const FaceView& view);
// Draws cell (x, y, z) of the current layout at the shade level.
void DrawCube(int32_t x, int32_t y, int32_t z, int16_t level);
// Draws the actors standing in cell (x, y, z), farthest first.
void DrawActorsInCell(int32_t x, int32_t y, int32_t z);
// Traverses and draws the cells of the view box.
void DrawWorldBox(const Box3* viewBox);
// Draws what the camera sees of the world into its target.
void DrawWorld();
// The world's part of a frame tick, in order: texture animation, backdrop, actors, world.
void DrawWorldFrame();
