// Setting, copying and moving rectangles, their centre and the bounds of a set of points.
// Sums wrap like all 16.16 arithmetic; centres are exact midpoints.
#include "geometry/rect.h"

Rect* RectSet(Rect* r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    r->left = IntToFixed(left);
    r->top = IntToFixed(top);
    r->right = IntToFixed(right);
    r->bottom = IntToFixed(bottom);
    return r;
}

void RectCopy(const Rect* source, Rect* destination) {
    *destination = *source;
}

Rect* RectOffset(Rect* r, Fixed dx, Fixed dy) {
    r->left = FixedAdd(r->left, dx);
    r->right = FixedAdd(r->right, dx);
    r->top = FixedAdd(r->top, dy);
    r->bottom = FixedAdd(r->bottom, dy);
    return r;
}

Rect* RectMoveToFixed(Rect* r, Fixed x, Fixed y) {
    return RectOffset(r, FixedSub(x, r->left), FixedSub(y, r->top));
}

void RectCentre(const Rect* r, Point2* out) {
    out->x = FixedMidpoint(r->left, r->right);
    out->y = FixedMidpoint(r->top, r->bottom);
}

// Right and bottom become the largest coordinates themselves, so one point gives an empty
// rectangle at that point. With no points there is nothing to read and the result is cleared.
void RectBoundPoints(const Point2* points, int16_t count, Rect* out) {
    if (count <= 0) {
        RectClear(out);
        return;
    }
    *out = Rect{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int16_t i = 1; i < count; ++i) {
        const Point2& p = points[i];
        if (p.x > out->right)
            out->right = p.x;
        if (p.x < out->left)
            out->left = p.x;
        if (p.y > out->bottom)
            out->bottom = p.y;
        if (p.y < out->top)
            out->top = p.y;
    }
}

Rect* RectClear(Rect* r) {
    *r = Rect{};
    return r;
}
