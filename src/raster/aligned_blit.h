// Screen-aligned faces: a rectangle of an 8-bit texture scaled into a rectangle of the
// 16-bit target, each axis on its own, nearest texel, rows and columns optionally mirrored.
// Only DrawFace calls it.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "raster/draw_face.h"
#include "resource_files/bitmap.h"

enum class AlignedBlit : uint8_t {
    OpaqueCopy,
    OpaqueDarken,
    OpaqueBlend,
    OpaqueLighten,
    TransparentCopy,
    TransparentDarken,
    TransparentBlend,
    TransparentLighten,
};

// The blit for merged render flags. OPEQUE with TRANSPARENT, LIGHTEN or DITR lightens, and
// flags with neither transparency bit nor a mode bit draw as transparent lighten.
AlignedBlit ChooseAlignedBlit(uint16_t flags);

// Draws sourceRect (null: the texture's clip rectangle) into destination, limited by the
// target's clip. flags merge with the texture's own; FLIPV puts the source's top row at the
// bottom, FLIPH its left column at the right.
void BlitAlignedFace(const Bitmap* texture, const FaceTarget& target, const Rect* sourceRect,
                     const Rect* destination, uint16_t flags);
