// Where the world meets the rasteriser: every cube face, sprite and actor that projection
// makes is handed to DrawFace here, in the traversal's order.
#include "world/world_draw.h"

#include "raster/draw_face.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_projection.h"
#include "world/texture.h"
#include "world/world_face.h"
#include "world/world_state.h"
#include "world/world_traversal.h"

namespace {

// The sink's context: the view the faces are drawn in and the count of them.
struct DrawnFaces {
    FaceView view;
    int32_t count = 0;
};

void TakeFace(const WorldFace* face, void* context) {
    auto* drawn = static_cast<DrawnFaces*>(context);
    ++drawn->count;
    DrawWorldFace(face, drawn->view);
}

} // namespace

// Without a target nothing is drawn.
FaceView CameraFaceView(const Camera* camera) {
    FaceView view{{camera->target, {}}, camera->viewCentre, camera->heading};
    if (camera->target != nullptr)
        view.target.clip = camera->target->clipRect;
    return view;
}

void DrawWorldFace(const WorldFace* face, const FaceView& view) {
    DrawFace(view, &face->quad, face->bitmap, &face->source, face->depth0, face->depth1,
             face->shade, 0);
}

void DrawWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors, const Box3* viewBox,
                  const FaceSink* faces) {
    DrawnFaces drawn{CameraFaceView(camera)};
    const FaceSink sink{TakeFace, &drawn};
    EmitWorldBox(layout, camera, actors, viewBox, faces != nullptr ? faces : &sink);
    if (faces == nullptr && bound_state::world != nullptr)
        World().FacesDrawn = drawn.count;
}

void DrawWorld(WorldLayout* layout, const Camera* camera, ActorList* actors,
               const FaceSink* faces) {
    const Box3 viewBox = CameraViewBox(camera);
    DrawWorldBox(layout, camera, actors, &viewBox, faces);
}

void DrawWorldFrame(WorldState& world, const FaceSink* faces) {
    AdvanceTextureFrames(world.TextureTable, world.TextureCount);
    DrawBackdrop(world.MainCamera);
    UpdateActors(world.Actors, world.CurrentLayout);
    DrawWorld(world.CurrentLayout, world.MainCamera, world.Actors, faces);
}
