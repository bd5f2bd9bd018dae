// The one camera record, its set-up from a target and view rectangle, and the backdrop that
// every frame starts from.
#include "world/camera.h"
#include "world/world_state.h"

#include <new>

#include "geometry/math_tables.h"
#include "resources/blit.h"
#include "world/texture.h"

void InitCamera(Bitmap* target, const Rect* viewRect, Texture* backdrop) {
    Camera* camera = World().MainCamera;
    camera->target = target;
    camera->viewRect = viewRect != nullptr ? *viewRect : Rect{};
    camera->backdrop = backdrop;
    ZeroVector3(&camera->position);
    const Rect& view = camera->viewRect;
    SetPoint2(&camera->viewCentre, FixedMidpoint(view.left, view.right),
              FixedMidpoint(view.top, view.bottom));
    camera->viewWidth = FixedSub(view.right, view.left);
    camera->distance = kCameraDistance;
    camera->nearDistance = kCameraNear;
    camera->focal = camera->viewWidth >> 3;
}

void DrawBackdrop(const Camera* camera) {
    if (camera->target == nullptr)
        return;
    const Texture* backdrop = camera->backdrop;
    if (backdrop != nullptr && backdrop->bitmap != nullptr) {
        DrawBitmapDoubled(backdrop->bitmap, camera->target, nullptr, camera->viewRect.left,
                          camera->viewRect.top, nullptr);
        return;
    }
    FillRect(camera->target, &camera->target->clipRect, 0);
}

int16_t SignedFloorLog2(int32_t value) {
    if (value >= 0)
        return int16_t(FloorLog2(uint32_t(value)));
    // Negating as unsigned keeps INT32_MIN well defined: its magnitude 2^31 gives -31.
    return int16_t(-FloorLog2(0u - uint32_t(value)));
}

void InitCameraModule(Bitmap* target, const Rect* viewRect) {
    // In the arena the record has a reference that the definition language can carry.
    if (auto* record = static_cast<Camera*>(AllocBlock(sizeof(Camera), kBlockCleared)))
        World().MainCamera = new (record) Camera{};
    InitCamera(target, viewRect, nullptr);
}
