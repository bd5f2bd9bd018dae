// The trapezoid fillers: faces with two edges parallel to a screen axis, perspective-correct
// from one parallel edge to the other and linear along each span. The horizontal family
// fills trapezoids whose parallel edges are rows, the vertical family those whose parallel
// edges are columns. Only DrawFace calls them.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "raster/draw_face.h"

// The six members of each family: opaque or transparent, each as copy, darken or blend.
enum class FaceFill : uint8_t {
    OpaqueCopy,
    OpaqueDarken,
    OpaqueBlend,
    TransparentCopy,
    TransparentDarken,
    TransparentBlend,
};

// The member for merged render flags: OPEQUE picks an opaque member, then DARKEN before
// BLEND. Without OPEQUE the member is transparent whether or not TRANSPARENT is set.
FaceFill ChooseFaceFill(uint16_t flags);

// Fill face (reordered in place) with the texture's sourceRect (null: its clip rectangle)
// into target, limited by its clip. depth0 is the depth of P0-P1, depth1 that of P3-P2; a
// depth of 0 or below draws nothing. The horizontal family darkens by a half, the vertical
// one by a quarter.
void FillHorizontalFace(FaceFill member, FaceQuad* face, const Bitmap* texture,
                        const Rect* sourceRect, int16_t depth0, int16_t depth1,
                        const FaceTarget& target);
void FillVerticalFace(FaceFill member, FaceQuad* face, const Bitmap* texture,
                      const Rect* sourceRect, int16_t depth0, int16_t depth1,
                      const FaceTarget& target);
