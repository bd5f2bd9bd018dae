// One actor as a flat, camera-facing sprite: its texture band, its size from the type's
// scale, and the single-precision perspective of its depth.
#include "world/actors.h"

#include <algorithm>

#include "world/camera.h"
#include "world/texture.h"
#include "world/world_face.h"

namespace {

// Half of the texture extent times the texel size, as a Fixed.
Fixed HalfExtent(Fixed span, Fixed scale) {
    return Fixed((int64_t(span >> 16) * scale) >> 1);
}

// The product truncated toward zero. Only what no Fixed can hold (absurd scales) is held at
// the ends of its range.
Fixed ScaledCoordinate(double value, float scale) {
    return Fixed(std::clamp(value * double(scale), -2147483648.0, 2147483647.0));
}

} // namespace

bool ProjectActor(const Actor* actor, const Camera* camera, WorldFace* face) {
    const ActorType* type = actor->type;
    if (type == nullptr || type->scale == 0 || type->texture == nullptr ||
        type->texture->bitmap == nullptr)
        return false;
    const Vector3& at = actor->position;
    const Vector3& eye = camera->position;
    const Fixed depth = ShiftBySignedCount(FixedSub(at.z, eye.z), camera->depthShift);
    if (depth <= camera->nearDistance || depth <= 0)
        return false;

    const Texture* texture = type->texture;
    Rect source = TextureSourceRect(texture, FixedToInt(at.x), FixedToInt(at.y));
    const Fixed halfWidth = HalfExtent(FixedSub(source.right, source.left), type->scale);
    const Fixed halfHeight = HalfExtent(FixedSub(source.bottom, source.top), type->scale);
    if (!FitSourceRect(texture->bitmap, &source))
        return false;

    const Fixed rise = ShiftBySignedCount(depth, camera->riseShift);
    const Fixed left = FixedSub(FixedSub(at.x, halfWidth), eye.x);
    const Fixed top = FixedAdd(FixedSub(FixedAdd(at.y, halfHeight), eye.y), rise);
    const Fixed right = FixedAdd(left, FixedAdd(halfWidth, halfWidth));
    const Fixed bottom = FixedSub(top, FixedAdd(halfHeight, halfHeight));

    const float focal = float(camera->focal) / 65536.0f;
    const float distance = float(depth) / 65536.0f;
    const float k = focal / distance;
    const Point2& centre = camera->viewCentre;
    const Fixed x0 = FixedAdd(ScaledCoordinate(left, k), centre.x);
    const Fixed x1 = FixedAdd(ScaledCoordinate(right, k), centre.x);
    const Fixed y0 = FixedAdd(ScaledCoordinate(-double(top), k), centre.y);
    const Fixed y1 = FixedAdd(ScaledCoordinate(-double(bottom), k), centre.y);

    SetPoint2(&face->quad.p[0], x0, y0);
    SetPoint2(&face->quad.p[1], x1, y0);
    SetPoint2(&face->quad.p[2], x1, y1);
    SetPoint2(&face->quad.p[3], x0, y1);
    face->bitmap = texture->bitmap;
    face->source = source;
    SetFaceDepths(face, depth, depth);
    face->shade = 0;
    return true;
}
