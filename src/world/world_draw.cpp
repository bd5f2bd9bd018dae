// Where the world meets the rasteriser: every cube face, sprite and actor that projection
// makes is handed to DrawFace here, in the traversal's order.
#include "world/world_draw.h"
#include "world/world_state.h"

#include "raster/draw_face.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_projection.h"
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

void DrawCube(int32_t x, int32_t y, int32_t z, int16_t level) {
    CellFaces faces;
    ProjectCell(World().CurrentLayout, World().MainCamera, x, y, z, level, &faces);
    for (int i = 0; i < faces.count; ++i)
        DrawWorldFace(&faces.faces[i]);
}

void DrawActorsInCell(int32_t x, int32_t y, int32_t z) {
    EmitActorsInCell(World().Actors, World().MainCamera, x, y, z, &kRasterSink);
}

void DrawWorldBox(const Box3* viewBox, const FaceSink* faces) {
    // The rasteriser draws into the camera's target and turns faces about its view centre.
    const Camera* camera = World().MainCamera;
    FaceView.target = camera->target;
    FaceView.viewCentre = camera->viewCentre;
    FaceView.heading = camera->heading;
    EmitWorldBox(World().CurrentLayout, camera, World().Actors, viewBox,
                 faces != nullptr ? faces : &kRasterSink);
}

void DrawWorld(const FaceSink* faces) {
    const Box3 viewBox = CameraViewBox(World().MainCamera);
    DrawWorldBox(&viewBox, faces);
}

void DrawWorldFrame(const FaceSink* faces) {
    AdvanceTextureFrames();
    DrawBackdrop();
    UpdateActors();
    DrawWorld(faces);
}
