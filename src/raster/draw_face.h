// The one entry through which everything textured is drawn: cube faces and sprites of the
// world traversal and the actors. The caller projects a face into target pixels as seen with
// heading 0 and says in a view record where it lands and how the view is turned; DrawFace
// turns the face about the view centre by the heading, settles the render mode and hands it
// to the blit or filler that its shape allows.
#pragma once

#include <cstdint>

#include "geometry/fixed.h"
#include "geometry/rect.h"
#include "geometry/vector.h"

struct Bitmap;

// Four projected corners in target pixels (x right, y down). P0-P1 is the top edge of the
// source rectangle, P3-P2 its bottom edge: P0 top left, P1 top right, P2 bottom right, P3
// bottom left of the texture.
struct FaceQuad {
    Point2 p[4];
};

// Where faces land: a 16-bit bitmap and the part of it they may touch. The clip is held
// inside the bitmap's bounds before any pixel is written.
struct FaceTarget {
    Bitmap* bitmap = nullptr;
    Rect clip;
};

// What DrawFace needs of the camera: where faces land, the view centre they turn about and
// the heading they turn by. The world builds one from its camera for each frame; the
// rasteriser never reads the camera itself.
struct FaceView {
    FaceTarget target;
    Point2 viewCentre;
    Angle heading = 0;
};

// Draws the face with the texture (8 bits per pixel) as seen in view. sourceRect null means
// the texture's clip rectangle; callers keep it inside the texture. depth0 is the depth of
// P0-P1, depth1 that of P3-P2, both positive. shade 0 keeps the texture's shade offset, any
// other value is stored into the texture first; flags 0 mean the texture's own render flags.
void DrawFace(const FaceView& view, const FaceQuad* face, Bitmap* texture, const Rect* sourceRect,
              int16_t depth0, int16_t depth1, uint16_t shade, uint16_t flags);

// The four corners of source turned about centre by heading.
void RotateFace(const FaceQuad* source, FaceQuad* destination, Angle heading, Point2 centre);
