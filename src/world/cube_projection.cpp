// One cell's corners through the camera and the faces they make. Coordinates are relative to
// the camera; depths are scaled by the depth shift and held behind the near plane, and a
// cell that straddles the plane maps only the part of its textures behind it. Values the
// projection keeps in single precision are stored in floats at exactly those points.
#include "world/cube_projection.h"
#include "world/world_state.h"

#include <algorithm>

#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"

namespace {

// Near the camera a corner can project anywhere; such values are held to +-2^29.
constexpr double kNearLimit = 536870912.0;
// Elsewhere values are not limited; only what no Fixed can hold (absurd depth and rise
// scales) is held at the ends of its range.
constexpr double kFixedLowest = -2147483648.0;
constexpr double kFixedHighest = 2147483647.0;

struct Projection {
    float centreX = 0;
    float centreY = 0;
    double low = kFixedLowest;
    double high = kFixedHighest;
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
    return Fixed(std::clamp(value, view.low, view.high));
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
    return World().CubeTypes[layout->cells[WorldCellIndex(layout, x, y, z)]].opaque == 0;
}

struct FaceCorners {
    Fixed x0, y0, x1, y1, x2, y2, x3, y3;
};

// One cell as the camera sees it: where it lies from the camera, its projected corners, the
// depths of its near and far sides, and what the near plane left of it.
struct CellView {
    int32_t x = 0, y = 0, z = 0;
    Fixed relX0 = 0, relX1 = 0, relY0 = 0, relY1 = 0;
    CellCorners c;
    Fixed dNear = 0, dFar = 0;
    NearCut cut;
    uint16_t shade = 0;
    bool tooNearForUpright = false; // the far side less than one (scaled) cell away
};

// A face of the cell with the texture band of cell coordinates (a, b), its source cut to
// the part behind the near plane when asked; nothing without a bitmap to show.
void AddFace(CellFaces* out, const CellView& cell, const Texture* texture, const FaceCorners& q,
             int32_t a, int32_t b, Fixed depth0, Fixed depth1, bool cutByNearPlane) {
    if (texture == nullptr || texture->bitmap == nullptr || out->count >= kMaxCellFaces)
        return;
    WorldFace& face = out->faces[out->count];
    SetPoint2(&face.quad.p[0], q.x0, q.y0);
    SetPoint2(&face.quad.p[1], q.x1, q.y1);
    SetPoint2(&face.quad.p[2], q.x2, q.y2);
    SetPoint2(&face.quad.p[3], q.x3, q.y3);
    face.bitmap = texture->bitmap;
    face.source = TextureSourceRect(texture, int16_t(a), int16_t(b));
    if (cell.cut.clipped && cutByNearPlane) {
        const int64_t rows = (face.source.bottom >> 16) - (face.source.top >> 16);
        face.source.bottom = FixedAdd(face.source.top, Fixed(rows * cell.cut.fraction));
    }
    if (!FitSourceRect(face.bitmap, &face.source))
        return;
    SetFaceDepths(&face, depth0, depth1);
    face.shade = cell.shade;
    ++out->count;
}

// Top or bottom, left or right, then front: the sides that face the camera and border a
// see-through cell.
void AddCubeFaces(CellFaces* out, const CellView& cell, const CubeType& type,
                  const WorldLayout* layout) {
    const int32_t x = cell.x, y = cell.y, z = cell.z;
    const bool left = cell.relX0 >= 0 && SeeThrough(layout, x - 1, y, z);
    const bool right = !left && cell.relX1 < 0 && SeeThrough(layout, x + 1, y, z);
    const bool bottom = cell.relY0 >= 0 && SeeThrough(layout, x, y - 1, z);
    const bool top = !bottom && cell.relY1 < 0 && SeeThrough(layout, x, y + 1, z);
    const bool front = SeeThrough(layout, x, y, z - 1);
    const CellCorners& c = cell.c;
    const Fixed dNear = cell.dNear, dFar = cell.dFar;

    if (top)
        AddFace(out, cell, type.textures[kSideTop],
                {c.xf0, c.yf1, c.xf1, c.yf1, c.xn1, c.yn1, c.xn0, c.yn1}, x, z, dFar, dNear, true);
    else if (bottom)
        AddFace(out, cell, type.textures[kSideBottom],
                {c.xf0, c.yf0, c.xf1, c.yf0, c.xn1, c.yn0, c.xn0, c.yn0}, x, z, dFar, dNear, true);
    if (left)
        AddFace(out, cell, type.textures[kSideLeft],
                {c.xf0, c.yf0, c.xf0, c.yf1, c.xn0, c.yn1, c.xn0, c.yn0}, -y, z, dFar, dNear, true);
    else if (right)
        AddFace(out, cell, type.textures[kSideRight],
                {c.xf1, c.yf0, c.xf1, c.yf1, c.xn1, c.yn1, c.xn1, c.yn0}, -y, z, dFar, dNear, true);
    if (front)
        AddFace(out, cell, type.textures[kSideFront],
                {c.xn0, c.yn1, c.xn1, c.yn1, c.xn1, c.yn0, c.xn0, c.yn0}, x, y, dNear, dNear,
                false);
}

// One flat face by the sprite's orientation: across the cell's middle height, its middle
// depth or its middle column.
void AddSpriteFace(CellFaces* out, const CellView& cell, const CubeType& type) {
    const Texture* texture = type.textures[kSpriteSlot];
    const CellCorners& c = cell.c;
    switch (type.orientation) {
    case kSpriteHorizontal: {
        const Fixed yfm = FixedMidpoint(c.yf0, c.yf1), ynm = FixedMidpoint(c.yn0, c.yn1);
        AddFace(out, cell, texture, {c.xf0, yfm, c.xf1, yfm, c.xn1, ynm, c.xn0, ynm}, cell.x,
                cell.z, cell.dFar, cell.dNear, true);
        break;
    }
    case kSpriteVertical: {
        if (cell.tooNearForUpright)
            break;
        const Fixed xm0 = FixedMidpoint(c.xn0, c.xf0), xm1 = FixedMidpoint(c.xn1, c.xf1);
        const Fixed ym0 = FixedMidpoint(c.yn0, c.yf0), ym1 = FixedMidpoint(c.yn1, c.yf1);
        AddFace(out, cell, texture, {xm0, ym1, xm1, ym1, xm1, ym0, xm0, ym0}, cell.x, cell.y,
                cell.dNear, cell.dNear, false);
        break;
    }
    case kSpriteSide: {
        const Fixed xfm = FixedMidpoint(c.xf0, c.xf1), xnm = FixedMidpoint(c.xn0, c.xn1);
        AddFace(out, cell, texture, {xfm, c.yf0, xfm, c.yf1, xnm, c.yn1, xnm, c.yn0}, cell.z,
                cell.y, cell.dFar, cell.dNear, true);
        break;
    }
    default: // DIAGONAL and unknown orientations draw nothing
        break;
    }
}

// The cell relative to the camera, its depths scaled by the depth shift and held behind the
// near plane; false when the whole cell lies in front of the plane.
bool PlaceCell(const Camera* camera, int32_t x, int32_t y, int32_t z, CellView* cell) {
    const Vector3& p = camera->position;
    cell->x = x;
    cell->y = y;
    cell->z = z;
    cell->relX0 = FixedSub(IntToFixed(x), p.x);
    cell->relX1 = FixedSub(IntToFixed(x + 1), p.x);
    cell->relY0 = FixedSub(IntToFixed(y), p.y);
    cell->relY1 = FixedSub(IntToFixed(y + 1), p.y);
    const int32_t shift = camera->depthShift;
    Fixed z0 = ShiftBySignedCount(FixedSub(IntToFixed(z), p.z), shift);
    const Fixed z1 = ShiftBySignedCount(FixedSub(IntToFixed(z + 1), p.z), shift);
    const int32_t shiftSize = std::min(shift < 0 ? -shift : shift, 31);
    const int64_t clipDivisor = int64_t(1) << shiftSize;

    const Fixed nearPlane = camera->nearDistance;
    if (nearPlane <= 0) // a camera that was never set up sees nothing
        return false;
    if (z0 <= nearPlane) {
        if (z1 <= nearPlane)
            return false;
        z0 = nearPlane;
        cell->cut.clipped = true;
        // A negative shift has already made the depths smaller, so the share behind the
        // plane is scaled back up rather than divided.
        const int64_t behind = int64_t(z1) - nearPlane;
        const int64_t fraction = shift >= 0 ? behind / clipDivisor : behind * clipDivisor;
        cell->cut.fraction = Fixed(std::min<int64_t>(fraction, INT32_MAX));
    }
    cell->dNear = z0;
    cell->dFar = z1;
    cell->tooNearForUpright = int64_t(z1 >> 16) < clipDivisor;
    return true;
}

// The eight screen values of the cell's near and far sides.
void ProjectCorners(const Camera* camera, CellView* cell) {
    Projection view;
    view.centreX = float(camera->viewCentre.x);
    view.centreY = float(camera->viewCentre.y);
    if (int64_t(cell->dNear) <= 2 * int64_t(camera->nearDistance)) {
        view.low = -kNearLimit;
        view.high = kNearLimit;
    }
    const float focal = float(camera->focal) / 65536.0f;
    const float nearScale = PerspectiveScale(focal, cell->dNear);
    const float farScale = PerspectiveScale(focal, cell->dFar);
    const Fixed nearRise = ShiftBySignedCount(cell->dNear, camera->riseShift);
    const Fixed farRise = ShiftBySignedCount(cell->dFar, camera->riseShift);

    CellCorners& c = cell->c;
    c.xn0 = ScreenX(view, cell->relX0, nearScale);
    c.xn1 = ScreenX(view, cell->relX1, nearScale);
    c.yn0 = ScreenY(view, cell->relY0, nearRise, nearScale);
    c.yn1 = ScreenY(view, cell->relY1, nearRise, nearScale);
    c.xf0 = ScreenX(view, cell->relX0, farScale);
    c.xf1 = ScreenX(view, cell->relX1, farScale);
    c.yf0 = ScreenY(view, cell->relY0, farRise, farScale);
    c.yf1 = ScreenY(view, cell->relY1, farRise, farScale);
}

} // namespace

void ProjectCell(const WorldLayout* layout, const Camera* camera, int32_t x, int32_t y, int32_t z,
                 int16_t level, CellFaces* out) {
    out->count = 0;
    const CubeType& type = World().CubeTypes[layout->cells[WorldCellIndex(layout, x, y, z)]];
    if (type.kind != kCubeSolid && type.kind != kCubeSprite)
        return;
    CellView cell;
    if (!PlaceCell(camera, x, y, z, &cell))
        return;
    ProjectCorners(camera, &cell);
    cell.shade = uint16_t(level * 256);
    if (type.kind == kCubeSolid)
        AddCubeFaces(out, cell, type, layout);
    else
        AddSpriteFace(out, cell, type);
}
