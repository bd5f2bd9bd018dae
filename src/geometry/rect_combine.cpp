// Union and intersection of two rectangles. Each value of the result depends only on the
// same-named values of the inputs, so the output may be one of the inputs.
#include "geometry/rect.h"

#include <algorithm>

void RectUnion(const Rect* a, const Rect* b, Rect* out) {
    if (RectIsEmpty(a)) {
        *out = *b;
    } else if (RectIsEmpty(b)) {
        *out = *a;
    } else {
        *out = Rect{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
}

// An empty intersection is collapsed to zero width or zero height at its own top-left corner,
// so callers that keep going with it never see an inverted rectangle.
bool RectIntersect(const Rect* a, const Rect* b, Rect* out) {
    const Rect meet{std::max(a->left, b->left), std::max(a->top, b->top),
                    std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    *out = meet;
    if (out->left >= out->right) {
        out->right = out->left;
        out->bottom = out->top;
        return false;
    }
    if (out->top >= out->bottom) {
        out->bottom = out->top;
        return false;
    }
    return true;
}
