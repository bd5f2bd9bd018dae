// Questions asked of rectangles: emptiness (by value or by whole pixels), room inside a
// margin, containment and equality. All are integer compares on Fixed values.
#include "geometry/rect.h"

bool RectIsEmpty(const Rect* r) {
    return r->right <= r->left || r->bottom <= r->top;
}

bool RectIsEmptyPixels(const Rect* r) {
    return FixedToInt(r->right) <= FixedToInt(r->left) ||
           FixedToInt(r->bottom) <= FixedToInt(r->top);
}

// Widened so that a large margin cannot wrap round and report room that is not there.
bool RectHasRoom(const Rect* r, Fixed margin) {
    return int64_t{r->right} - margin > r->left && int64_t{r->bottom} - margin > r->top;
}

bool RectInside(const Rect* inner, const Rect* outer) {
    return inner->left >= outer->left && inner->top >= outer->top && inner->right <= outer->right &&
           inner->bottom <= outer->bottom;
}

bool RectEqual(const Rect* a, const Rect* b) {
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
