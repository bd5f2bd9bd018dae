// Rectangles of four Fixed values, right and bottom exclusive, y growing downward. Pixel
// rectangles are whole numbers shifted left by 16; the rasteriser uses sub-pixel ones.
#pragma once

#include "geometry/fixed.h"
#include "geometry/vector.h"

struct Rect {
    Fixed left = 0;
    Fixed top = 0;
    Fixed right = 0;
    Fixed bottom = 0;
};

Rect* RectSet(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void RectCopy(const Rect* source, Rect* destination);
Rect* RectOffset(Rect* r, Fixed dx, Fixed dy);
Rect* RectMoveToFixed(Rect* r, Fixed x, Fixed y);
void RectCentre(const Rect* r, Point2* out);
void RectBoundPoints(const Point2* points, int16_t count, Rect* out);
Rect* RectClear(Rect* r);
// Out may be the same Rect as a or b.
void RectUnion(const Rect* a, const Rect* b, Rect* out);
bool RectIntersect(const Rect* a, const Rect* b, Rect* out);
bool RectIsEmpty(const Rect* r);
bool RectIsEmptyPixels(const Rect* r);
bool RectHasRoom(const Rect* r, Fixed margin);
bool RectInside(const Rect* inner, const Rect* outer);
bool RectEqual(const Rect* a, const Rect* b);
void RectMap(const Rect* inner, const Rect* outer, const Rect* target, Rect* out);
