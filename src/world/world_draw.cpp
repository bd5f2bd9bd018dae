// Where the world meets the rasteriser: every cube face, sprite and actor that projection
// makes is handed to DrawFace here, in the traversal's order.
#include "world/world_draw.h"
#include "world/world_state.h"

#include "raster/draw_face.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_face.h"
#include "world/world_traversal.h"

namespace {

void TakeFace(const WorldFace* face, void*) {
    DrawWorldFace(face);
}

constexpr FaceSink kRasterSink{TakeFace, nullptr};

} // namespace

void DrawWorldFace(const WorldFace* face) {
    DrawFace(&face->quad, face->bitmap, &face->source, face->depth0, face->depth1, face->shade, 0);
}

void DrawWorldBox(const Box3* viewBox) {
    // The rasteriser draws into the camera's target and turns faces about its view centre.
    const Camera* camera = World().MainCamera;
    FaceView.target = camera->target;
    FaceView.viewCentre = camera->viewCentre;
    FaceView.heading = camera->heading;
    EmitWorldBox(World().CurrentLayout, camera, World().Actors, viewBox, &kRasterSink);
}

void DrawWorld() {
    const Box3 viewBox = CameraViewBox(World().MainCamera);
    DrawWorldBox(&viewBox);
}

void DrawWorldFrame() {
    AdvanceTextureFrames();
    DrawBackdrop();
    UpdateActors();
    DrawWorld();
}
