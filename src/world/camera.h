// The camera: the target bitmap and view rectangle the world is drawn into, the viewer's
// position, the projection settings the traversal and the rasteriser read, and the
// backdrop drawn behind everything at the start of each frame.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "geometry/vector.h"

struct Bitmap;
struct Texture;

constexpr Fixed kCameraDistance = 256 * kFixedOne;
constexpr Fixed kCameraNear = kFixedOne / 16;

struct Camera {
    Bitmap* target = nullptr;
    Rect viewRect;
    Point2 viewCentre;
    Fixed viewWidth = 0;
    Vector3 position;
    Angle heading = 0;
    Fixed distance = 0;     // how many layers are drawn
    Fixed nearDistance = 0; // depth of the near plane
    Fixed focal = 0;        // projection scale: view width / 8
    Texture* backdrop = nullptr;
    int16_t depthShift = 0; // depths are scaled by 2^depthShift
    int16_t riseShift = 0;  // rise per unit of depth, as a power of two
};

// The one camera. It starts as a zero record outside the arena, so that drawing code can
// be tried without start-up; InitCameraModule moves it into the arena, where the

// Moves the camera into the arena, then InitCamera with no backdrop.
void InitCameraModule(Bitmap* target, const Rect* viewRect);
// Target, view rect and backdrop as given, position 0, view centre and width from the rect,
// distance 256.0, near 1/16, focal = width / 8; heading and shifts stay.
void InitCamera(Bitmap* target, const Rect* viewRect, Texture* backdrop);
// The backdrop's current frame doubled at the view's top-left corner, or the target's clip
// rectangle cleared to 0 when there is no backdrop bitmap.
void DrawBackdrop(const Camera* camera);

// FloorLog2 that keeps the sign: 4 gives 2, -4 gives -2, 1, 0 and -1 give 0.
int16_t SignedFloorLog2(int32_t value);
