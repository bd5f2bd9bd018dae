// What every filler and blit needs to know before drawing: that the texture and target are
// drawable, the part of the target it may touch, the source rectangle and the shade row.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "resources/bitmap.h"

// An 8-bit texture with pixels and a 16-bit target with pixels.
bool CanDrawFace(const Bitmap* texture, const Bitmap* target);

// The target's clip rectangle held inside its bounds, so that a clip set too wide can never
// lead a span outside the pixels.
Rect DrawableClip(const Bitmap* target);

// sourceRect, or the texture's clip rectangle when it is null. Callers keep it inside the
// texture: the fillers trust it, and debug builds assert it.
Rect FaceSource(const Bitmap* texture, const Rect* sourceRect);

// The 256 colours of the texture's values 0-255 at its shade offset; null without a table.
const uint16_t* FaceColours(const Bitmap* texture);

inline uint16_t* TargetPixels(const Bitmap* target) {
    return reinterpret_cast<uint16_t*>(BitmapPixels(target));
}
// Row pitch of a 16-bit target in pixels.
inline int32_t TargetPitch(const Bitmap* target) {
    return target->rowBytes / 2;
}
