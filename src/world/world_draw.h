// Drawing the world into the camera's target through the rasteriser: the traversal's faces
// go to DrawFace as they come, so nearer faces paint over farther ones.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

struct ActorList;
struct Camera;
struct FaceView;
struct WorldFace;
struct WorldLayout;
struct WorldState;

// Hands the face to DrawFace, drawn in view with the render flags of its bitmap.
void DrawWorldFace(const WorldFace* face, const FaceView& view);
// Traverses and draws the cells of the view box of the layout, with the actors in them, as
// the camera sees them, into the camera's target.
void DrawWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors,
                  const Box3* viewBox);
// Draws what the camera sees of the world into its target.
void DrawWorld(WorldLayout* layout, const Camera* camera, ActorList* actors);
// The world's part of a frame tick, in order: texture animation, backdrop, actors, world.
void DrawWorldFrame(WorldState& world);
