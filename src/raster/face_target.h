// What every filler and blit needs to know before drawing: that the texture and target are
// drawable, the part of the target it may touch, the source rectangle and the shade row.
// Every face takes these steps, so they are inline.
#pragma once

#include <cassert>
#include <cstdint>

#include "geometry/rect.h"
#include "pixels/shade_table.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"

// An 8-bit texture with pixels and a 16-bit target with pixels.
inline bool CanDrawFace(const Bitmap* texture, const Bitmap* target) {
    return texture != nullptr && target != nullptr && texture->depth == 8 && target->depth == 16 &&
           texture->pixels != nullptr && target->pixels != nullptr &&
           texture->pixels->data != nullptr && target->pixels->data != nullptr;
}

// The target's clip held inside its bitmap's bounds, so that a clip set too wide can never
// lead a span outside the pixels.
inline Rect DrawableClip(const FaceTarget& target) {
    Rect clip;
    RectIntersect(&target.clip, &target.bitmap->bounds, &clip);
    return clip;
}

// sourceRect, or the texture's clip rectangle when it is null. Callers keep it inside the
// texture: the fillers trust it, and debug builds assert it.
inline Rect FaceSource(const Bitmap* texture, const Rect* sourceRect) {
    Rect source = sourceRect != nullptr ? *sourceRect : texture->clipRect;
    assert(source.left <= source.right && source.top <= source.bottom &&
           RectInside(&source, &texture->bounds) && "the source rectangle lies in the texture");
    return source;
}

// The 256 colours of the texture's values 0-255 at its shade offset; null without a table.
inline const uint16_t* FaceColours(const Bitmap* texture) {
    return ShadeEntries(texture->shadeOffset);
}

inline uint16_t* TargetPixels(const Bitmap* target) {
    return reinterpret_cast<uint16_t*>(BitmapPixels(target));
}
// Row pitch of a 16-bit target in pixels.
inline int32_t TargetPitch(const Bitmap* target) {
    return target->rowBytes / 2;
}
