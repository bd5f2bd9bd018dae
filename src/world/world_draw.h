// Drawing the world into the camera's target through the rasteriser: the traversal's faces
// go to DrawFace as they come, so nearer faces paint over farther ones.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

struct ActorList;
struct Camera;
struct FaceSink;
struct FaceView;
struct WorldFace;
struct WorldLayout;
struct WorldState;

// The rasteriser draws into the camera's target, limited by its clip rectangle, and turns
// faces about its view centre by its heading.
FaceView CameraFaceView(const Camera* camera);
// Hands the face to DrawFace, drawn in view with the render flags of its bitmap.
void DrawWorldFace(const WorldFace* face, const FaceView& view);
// Traverses and draws the cells of the view box of the layout, with the actors in them, as
// the camera sees them, into the camera's target. Each face goes to faces when given, which
// may look at it before it draws it with DrawWorldFace (the level-author tool counts what
// each face writes), straight to DrawFace otherwise.
void DrawWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors, const Box3* viewBox,
                  const FaceSink* faces = nullptr);
// Draws what the camera sees of the world into its target.
void DrawWorld(WorldLayout* layout, const Camera* camera, ActorList* actors,
               const FaceSink* faces = nullptr);
// The world's part of a frame tick, in order: texture animation, backdrop, actors, world.
void DrawWorldFrame(WorldState& world, const FaceSink* faces = nullptr);
