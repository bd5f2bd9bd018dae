// The general quad: any convex face, texture mapped with perspective by two edge walkers
// down its sides and 1/z, u/z and v/z stepped along each scanline; each pixel's texel is
// the pair of truncated integer quotients of u/z and v/z by 1/z. It always draws an opaque
// copy through the texture's shade row, in a span loop of its own.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "raster/draw_face.h"

// A corner of the face: target position, texel position (16.16) and depth.
struct QuadCorner {
    Fixed x = 0;
    Fixed y = 0;
    Fixed u = 0;
    Fixed v = 0;
    int32_t z = 0;
};

// One edge walker. w is 2^24 / z, uw and vw are u * 256 / z and v * 256 / z; they are held
// in 64 bits so that texel coordinates of 128 and more do not overflow, and agree with
// 32-bit arithmetic wherever that fits.
struct QuadEdge {
    int32_t rows = 0; // rows left on this edge
    Fixed x = 0;
    Fixed dx = 0;
    int64_t w = 0;
    int64_t dw = 0;
    int64_t uw = 0;
    int64_t duw = 0;
    int64_t vw = 0;
    int64_t dvw = 0;
};

struct QuadSpanEnd {
    Fixed x = 0;
    int64_t w = 0;
    int64_t uw = 0;
    int64_t vw = 0;
};

// The scanline being drawn: its row and its two ends, a from the first walker, b from the
// second.
struct QuadSpan {
    int32_t y = 0;
    QuadSpanEnd a;
    QuadSpanEnd b;
};

// What DrawQuadSpan reads of the face: texture and target addressing, the integer parts of
// the clip rectangle and the shade row.
struct QuadFace {
    const uint8_t* texels = nullptr;
    int32_t texelRowBytes = 0;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    uint16_t* pixels = nullptr;
    int32_t pitch = 0; // target row pitch in pixels
    int32_t clipLeft = 0;
    int32_t clipTop = 0;
    int32_t clipRight = 0;
    int32_t clipBottom = 0;
    const uint16_t* colours = nullptr;
};

// Fills face with sourceRect of the texture (null: its clip rectangle) into target, limited
// by its clip. depth0 belongs to P0 and P1, depth1 to P2 and P3; a depth of 0 or below draws
// nothing, and so does a face whose bounds are 2.0 pixels or less wide or high.
void FillGeneralQuad(const FaceQuad* face, const Bitmap* texture, const Rect* sourceRect,
                     int16_t depth0, int16_t depth1, const FaceTarget& target);

// Prepares edge for the walk from start to end. An edge within one pixel row gets rows 0
// and nothing else.
void SetupQuadEdge(QuadEdge* edge, const QuadCorner& start, const QuadCorner& end);

// Draws one scanline, clipped to the face's clip columns.
void DrawQuadSpan(const QuadFace& face, const QuadSpan& span);
