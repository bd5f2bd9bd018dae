// Where the world meets the rasteriser: every cube face, sprite and actor that projection
// makes is handed to DrawFace here, in the traversal's order.
#include "world/world_draw.h"

#include "raster/draw_face.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_projection.h"
#include "world/texture.h"
#include "world/world_face.h"
#include "world/world_traversal.h"

namespace {

// The sink's context is the view the faces are drawn in.
void TakeFace(const WorldFace* face, void* view) {
    DrawWorldFace(face, *static_cast<const FaceView*>(view));
}

// The rasteriser draws into the camera's target, limited by its clip rectangle, and turns
// faces about its view centre by its heading. Without a target nothing is drawn.
FaceView CameraFaceView(const Camera* camera) {
    FaceView view{{camera->target, {}}, camera->viewCentre, camera->heading};
    if (camera->target != nullptr)
        view.target.clip = camera->target->clipRect;
    return view;
}

} // namespace

void DrawWorldFace(const WorldFace* face, const FaceView& view) {
    DrawFace(view, &face->quad, face->bitmap, &face->source, face->depth0, face->depth1,
             face->shade, 0);
}

void DrawCube(int32_t x, int32_t y, int32_t z, int16_t level) {
    CellFaces faces;
    ProjectCell(CurrentLayout, MainCamera, x, y, z, level, &faces);
    const FaceView view = CameraFaceView(MainCamera);
    for (int i = 0; i < faces.count; ++i)
        DrawWorldFace(&faces.faces[i], view);
}

void DrawActorsInCell(int32_t x, int32_t y, int32_t z) {
    FaceView view = CameraFaceView(MainCamera);
    const FaceSink sink{TakeFace, &view};
    EmitActorsInCell(Actors, MainCamera, x, y, z, &sink);
}

void DrawWorldBox(const Box3* viewBox) {
    const Camera* camera = MainCamera;
    FaceView view = CameraFaceView(camera);
    const FaceSink sink{TakeFace, &view};
    EmitWorldBox(CurrentLayout, camera, Actors, viewBox, &sink);
}

void DrawWorld() {
    const Box3 viewBox = CameraViewBox(MainCamera);
    DrawWorldBox(&viewBox);
}

void DrawWorldFrame() {
    AdvanceTextureFrames();
    DrawBackdrop();
    UpdateActors();
    DrawWorld();
}
