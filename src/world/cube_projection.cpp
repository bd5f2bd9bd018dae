// One cell's corners through the camera and the faces they make. Coordinates are relative to
// the camera; depths are scaled by the depth shift and held behind the near plane, and a
// cell that straddles the plane maps only the part of its textures behind it. Values the
// projection keeps in single precision are stored in floats at exactly those points.
#include "world/cube_projection.h"

#include <algorithm>

#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"

namespace {

// Near the camera a corner can project anywhere; such values are held to +-2^29.
constexpr double kNearLimit = 536870912.0;
// Elsewhere values stay far inside this bound for any view a level can set up; the bound
// only keeps absurd depth and rise scales from overflowing a Fixed.
constexpr double kFarLimit = 1073741824.0;

struct Projection {
    float centreX = 0;
    float centreY = 0;
    double limit = kFarLimit;
};

struct CellCorners {
    Fixed xn0, xn1, yn0, yn1; // near side, at depth Z0
    Fixed xf0, xf1, yf0, yf1; // far side, at depth Z1
};

// What is left of a cell clipped by the near plane.
struct NearCut {
    bool clipped = false;
    Fixed fraction = 0; // share of the cell's depth behind the plane
};

float PerspectiveScale(float focal, Fixed depth) {
    const float d = float(depth) / 65536.0f;
    return focal / d;
}

Fixed ToScreen(const Projection& view, double value) {
    return Fixed(std::clamp(value, -view.limit, view.limit));
}

Fixed ScreenX(const Projection& view, Fixed x, float scale) {
    return ToScreen(view, double(view.centreX) + double(x) * double(scale));
}

Fixed ScreenY(const Projection& view, Fixed y, Fixed rise, float scale) {
    return ToScreen(view, double(view.centreY) - (double(y) + double(rise)) * double(scale));
}

bool SeeThrough(const WorldLayout* layout, int32_t x, int32_t y, int32_t z) {
    // The grid holds no cell there: the outer faces of the world show.
    if (!WorldCellInGrid(layout, x, y, z))
        return true;
    return CubeTypes[layout->cells[WorldCellIndex(layout, x, y, z)]].opaque == 0;
}

struct FaceCorners {
    Fixed x0, y0, x1, y1, x2, y2, x3, y3;
};

class FaceMaker {
  public:
    FaceMaker(CellFaces* out, const NearCut& cut, int16_t level)
        : out_(out), cut_(cut), shade_(uint16_t(level * 256)) {}

    void Add(const Texture* texture, const FaceCorners& c, int32_t a, int32_t b, Fixed depth0,
             Fixed depth1, bool cutByNearPlane) {
        if (texture == nullptr || texture->bitmap == nullptr || out_->count >= kMaxCellFaces)
            return;
        WorldFace& face = out_->faces[out_->count];
        SetPoint2(&face.quad.p[0], c.x0, c.y0);
        SetPoint2(&face.quad.p[1], c.x1, c.y1);
        SetPoint2(&face.quad.p[2], c.x2, c.y2);
        SetPoint2(&face.quad.p[3], c.x3, c.y3);
        face.bitmap = texture->bitmap;
        face.source = TextureSourceRect(texture, int16_t(a), int16_t(b));
        if (cut_.clipped && cutByNearPlane) {
            int64_t rows = (face.source.bottom >> 16) - (face.source.top >> 16);
            face.source.bottom = FixedAdd(face.source.top, Fixed(rows * cut_.fraction));
        }
        if (!FitSourceRect(face.bitmap, &face.source))
            return;
        SetFaceDepths(&face, depth0, depth1);
        face.shade = shade_;
        ++out_->count;
    }

  private:
    CellFaces* out_;
    NearCut cut_;
    uint16_t shade_;
};

void AddCubeFaces(FaceMaker& maker, const CubeType& type, const WorldLayout* layout, int32_t x,
                  int32_t y, int32_t z, Fixed relX0, Fixed relX1, Fixed relY0, Fixed relY1,
                  const CellCorners& c, Fixed dNear, Fixed dFar) {
    const bool left = relX0 >= 0 && SeeThrough(layout, x - 1, y, z);
    const bool right = !left && relX1 < 0 && SeeThrough(layout, x + 1, y, z);
    const bool bottom = relY0 >= 0 && SeeThrough(layout, x, y - 1, z);
    const bool top = !bottom && relY1 < 0 && SeeThrough(layout, x, y + 1, z);
    const bool front = SeeThrough(layout, x, y, z - 1);

    if (top)
        maker.Add(type.textures[kSideTop], {c.xf0, c.yf1, c.xf1, c.yf1, c.xn1, c.yn1, c.xn0, c.yn1},
                  x, z, dFar, dNear, true);
    else if (bottom)
        maker.Add(type.textures[kSideBottom],
                  {c.xf0, c.yf0, c.xf1, c.yf0, c.xn1, c.yn0, c.xn0, c.yn0}, x, z, dFar, dNear,
                  true);
    if (left)
        maker.Add(type.textures[kSideLeft],
                  {c.xf0, c.yf0, c.xf0, c.yf1, c.xn0, c.yn1, c.xn0, c.yn0}, -y, z, dFar, dNear,
                  true);
    else if (right)
        maker.Add(type.textures[kSideRight],
                  {c.xf1, c.yf0, c.xf1, c.yf1, c.xn1, c.yn1, c.xn1, c.yn0}, -y, z, dFar, dNear,
                  true);
    if (front)
        maker.Add(type.textures[kSideFront],
                  {c.xn0, c.yn1, c.xn1, c.yn1, c.xn1, c.yn0, c.xn0, c.yn0}, x, y, dNear, dNear,
                  false);
}

void AddSpriteFace(FaceMaker& maker, const CubeType& type, int32_t x, int32_t y, int32_t z,
                   const CellCorners& c, Fixed dNear, Fixed dFar, bool tooNearForVertical) {
    const Texture* texture = type.textures[kSpriteSlot];
    switch (type.orientation) {
    case kSpriteHorizontal: {
        const Fixed yfm = FixedMidpoint(c.yf0, c.yf1), ynm = FixedMidpoint(c.yn0, c.yn1);
        maker.Add(texture, {c.xf0, yfm, c.xf1, yfm, c.xn1, ynm, c.xn0, ynm}, x, z, dFar, dNear,
                  true);
        break;
    }
    case kSpriteVertical: {
        if (tooNearForVertical)
            break;
        const Fixed xm0 = FixedMidpoint(c.xn0, c.xf0), xm1 = FixedMidpoint(c.xn1, c.xf1);
        const Fixed ym0 = FixedMidpoint(c.yn0, c.yf0), ym1 = FixedMidpoint(c.yn1, c.yf1);
        maker.Add(texture, {xm0, ym1, xm1, ym1, xm1, ym0, xm0, ym0}, x, y, dNear, dNear, false);
        break;
    }
    case kSpriteSide: {
        const Fixed xfm = FixedMidpoint(c.xf0, c.xf1), xnm = FixedMidpoint(c.xn0, c.xn1);
        maker.Add(texture, {xfm, c.yf0, xfm, c.yf1, xnm, c.yn1, xnm, c.yn0}, z, y, dFar, dNear,
                  true);
        break;
    }
    default: // DIAGONAL and unknown orientations draw nothing
        break;
    }
}

} // namespace

void ProjectCell(const WorldLayout* layout, const Camera* camera, int32_t x, int32_t y, int32_t z,
                 int16_t level, CellFaces* out) {
    out->count = 0;
    const CubeType& type = CubeTypes[layout->cells[WorldCellIndex(layout, x, y, z)]];
    if (type.kind != kCubeSolid && type.kind != kCubeSprite)
        return;

    const Vector3& p = camera->position;
    const Fixed relX0 = FixedSub(IntToFixed(x), p.x), relX1 = FixedSub(IntToFixed(x + 1), p.x);
    const Fixed relY0 = FixedSub(IntToFixed(y), p.y), relY1 = FixedSub(IntToFixed(y + 1), p.y);
    const int32_t shift = camera->depthShift;
    Fixed z0 = ShiftBySignedCount(FixedSub(IntToFixed(z), p.z), shift);
    const Fixed z1 = ShiftBySignedCount(FixedSub(IntToFixed(z + 1), p.z), shift);
    const int32_t shiftSize = std::min(shift < 0 ? -shift : shift, 31);
    const int64_t clipDivisor = int64_t(1) << shiftSize;

    const Fixed nearPlane = camera->nearDistance;
    if (nearPlane <= 0) // a camera that was never set up sees nothing
        return;
    NearCut cut;
    if (z0 <= nearPlane) {
        if (z1 <= nearPlane)
            return;
        z0 = nearPlane;
        cut.clipped = true;
        // A negative shift has already made the depths smaller, so the share behind the
        // plane is scaled back up rather than divided.
        const int64_t behind = int64_t(z1) - nearPlane;
        const int64_t fraction = shift >= 0 ? behind / clipDivisor : behind * clipDivisor;
        cut.fraction = Fixed(std::min<int64_t>(fraction, INT32_MAX));
    }

    Projection view;
    view.centreX = float(camera->viewCentre.x);
    view.centreY = float(camera->viewCentre.y);
    if (int64_t(z0) <= 2 * int64_t(nearPlane))
        view.limit = kNearLimit;
    const float focal = float(camera->focal) / 65536.0f;
    const float nearScale = PerspectiveScale(focal, z0);
    const float farScale = PerspectiveScale(focal, z1);
    const Fixed nearRise = ShiftBySignedCount(z0, camera->riseShift);
    const Fixed farRise = ShiftBySignedCount(z1, camera->riseShift);

    CellCorners c;
    c.xn0 = ScreenX(view, relX0, nearScale);
    c.xn1 = ScreenX(view, relX1, nearScale);
    c.yn0 = ScreenY(view, relY0, nearRise, nearScale);
    c.yn1 = ScreenY(view, relY1, nearRise, nearScale);
    c.xf0 = ScreenX(view, relX0, farScale);
    c.xf1 = ScreenX(view, relX1, farScale);
    c.yf0 = ScreenY(view, relY0, farRise, farScale);
    c.yf1 = ScreenY(view, relY1, farRise, farScale);

    FaceMaker maker(out, cut, level);
    if (type.kind == kCubeSolid)
        AddCubeFaces(maker, type, layout, x, y, z, relX0, relX1, relY0, relY1, c, z0, z1);
    else
        AddSpriteFace(maker, type, x, y, z, c, z0, z1, int64_t(z1 >> 16) < clipDivisor);
}
