// The face dispatch: settle flags and shade, turn the face by the heading, and hand it to
// the routine its shape allows. At a heading that is not a whole quarter turn only the
// general quad can draw it; otherwise the integer parts of the corners decide between the
// aligned blit, the two trapezoid families and the general quad.
#include "raster/draw_face.h"

#include <algorithm>

#include "raster/aligned_blit.h"
#include "raster/face_target.h"
#include "raster/general_quad.h"
#include "raster/trapezoid_fill.h"
#include "resource_files/bitmap.h"
#include "resource_files/render_flags.h"

namespace {

constexpr Angle kQuarterTurnFraction = 0x3FFF;

bool IsAlignedRectangle(const FaceQuad& q) {
    const Point2* p = q.p;
    return FixedToInt(p[0].y) == FixedToInt(p[1].y) && FixedToInt(p[0].x) == FixedToInt(p[3].x) &&
           FixedToInt(p[1].x) == FixedToInt(p[2].x) && FixedToInt(p[2].y) == FixedToInt(p[3].y);
}

// The destination rectangle from the full corner values; a face drawn upside down or
// mirrored says so in FLIPV and FLIPH.
void BlitRectangle(const FaceQuad& q, Bitmap* texture, const Rect* sourceRect, uint16_t flags,
                   const FaceTarget& target) {
    const Point2* p = q.p;
    const Rect destination{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                           std::max(p[0].x, p[1].x), std::max(p[0].y, p[3].y)};
    if (p[3].y < p[0].y)
        flags |= FLIPV;
    if (p[1].x < p[0].x)
        flags |= FLIPH;
    BlitAlignedFace(texture, target, sourceRect, &destination, flags);
}

// Every filler and blit covers at most the pixels its corners span, rounded out to whole
// pixels; a face whose corners all lie a pixel or more beyond one side of the clip
// rectangle therefore draws nothing on any path, and goes no further than the shade store.
bool BeyondClip(const FaceQuad& q, const Rect& clip) {
    int64_t minX = q.p[0].x, maxX = minX, minY = q.p[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min<int64_t>(minX, q.p[i].x);
        maxX = std::max<int64_t>(maxX, q.p[i].x);
        minY = std::min<int64_t>(minY, q.p[i].y);
        maxY = std::max<int64_t>(maxY, q.p[i].y);
    }
    return maxX + kFixedOne <= clip.left || minX >= int64_t{clip.right} + kFixedOne ||
           maxY + kFixedOne <= clip.top || minY >= int64_t{clip.bottom} + kFixedOne;
}

} // namespace

void DrawFace(const FaceView& view, const FaceQuad* face, Bitmap* texture, const Rect* sourceRect,
              int16_t depth0, int16_t depth1, uint16_t shade, uint16_t flags) {
    if (face == nullptr || texture == nullptr)
        return;
    if (flags == 0)
        flags = texture->renderFlags;
    if (shade != 0)
        texture->shadeOffset = shade;
    const FaceTarget& target = view.target;
    if (target.bitmap == nullptr)
        return;

    FaceQuad q;
    RotateFace(face, &q, view.heading, view.viewCentre);
    if (BeyondClip(q, target.clip))
        return;
    if ((view.heading & kQuarterTurnFraction) != 0) {
        FillGeneralQuad(&q, texture, sourceRect, depth0, depth1, target);
        return;
    }
    if (IsAlignedRectangle(q)) {
        BlitRectangle(q, texture, sourceRect, flags, target);
        return;
    }
    const FaceFill member = ChooseFaceFill(MergeRenderFlags(texture->renderFlags, flags));
    if (FixedToInt(q.p[0].y) == FixedToInt(q.p[1].y)) {
        FillHorizontalFace(member, &q, texture, sourceRect, depth0, depth1, target);
    } else if (FixedToInt(q.p[0].x) == FixedToInt(q.p[1].x)) {
        FillVerticalFace(member, &q, texture, sourceRect, depth0, depth1, target);
    } else {
        FillGeneralQuad(&q, texture, sourceRect, depth0, depth1, target);
    }
}
