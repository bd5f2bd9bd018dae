// Drawing the world into the camera's target through the rasteriser: the traversal's faces
// go to DrawFace as they come, so nearer faces paint over farther ones.
#pragma once

#include "geometry/vector.h"

struct WorldFace;

// Hands the face to DrawFace with the render flags of its bitmap.
void DrawWorldFace(const WorldFace* face);
// Traverses and draws the cells of the view box.
void DrawWorldBox(const Box3* viewBox);
// Draws what the camera sees of the world into its target.
void DrawWorld();
// The world's part of a frame tick, in order: texture animation, backdrop, actors, world.
void DrawWorldFrame();
