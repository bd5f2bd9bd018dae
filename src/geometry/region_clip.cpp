// Reading, moving and clipping the rectangles of a region. Only the first count rectangles
// are in use; the owner keeps count within capacity, and the walks here never go past either.
#include "geometry/region.h"

#include <algorithm>

namespace {

Rect* Rectangles(const Region* region) {
    return region->rectangles != nullptr ? static_cast<Rect*>(region->rectangles->data) : nullptr;
}

int16_t RectanglesInUse(const Region* region) {
    if (region->rectangles == nullptr)
        return 0;
    return std::max<int16_t>(0, std::min(region->count, region->capacity));
}

bool AnyRectMeets(const Region* region, const Rect* rect) {
    Rect bounds;
    if (!RectIntersect(&region->bounds, rect, &bounds))
        return false;
    const Rect* rects = Rectangles(region);
    const int16_t count = RectanglesInUse(region);
    for (int16_t i = 0; i < count; ++i) {
        Rect meet;
        if (RectIntersect(&rects[i], rect, &meet))
            return true;
    }
    return false;
}

// Clips every rectangle in place. A rectangle that misses is replaced by the last one, which
// is then clipped in its turn; survivors keep their order otherwise.
bool ClipInPlace(Region* region, const Rect* rect) {
    Rect* rects = Rectangles(region);
    int16_t count = RectanglesInUse(region);
    Rect acc;
    RectClear(&acc);
    int16_t current = 0;
    int16_t last = static_cast<int16_t>(count - 1);
    while (current < count) {
        if (RectIntersect(&rects[current], rect, &rects[current])) {
            RectUnion(&rects[current], &acc, &acc);
            ++current;
        } else {
            --count;
            rects[current] = rects[last];
            --last;
        }
    }
    region->count = count;
    region->bounds = acc;
    return !RectIsEmpty(&acc);
}

} // namespace

bool RegionIsSimple(const Region* region) {
    return region->count < 2;
}

// A negative index would reach in front of the array, so it finds nothing either.
Rect* RegionRectAt(const Region* region, int16_t index) {
    if (index < 0 || index >= RectanglesInUse(region))
        return nullptr;
    return Rectangles(region) + index;
}

void RegionOffset(Region* region, Fixed dx, Fixed dy) {
    if (region->count == 0)
        return;
    Rect* rects = Rectangles(region);
    const int16_t count = RectanglesInUse(region);
    for (int16_t i = 0; i < count; ++i)
        RectOffset(&rects[i], dx, dy);
    RectOffset(&region->bounds, dx, dy);
}

bool RegionClip(Region* source, const Rect* rect, Region* destination) {
    if (destination == nullptr)
        return AnyRectMeets(source, rect);
    if (destination != source)
        RegionCopy(source, destination);
    return ClipInPlace(destination, rect);
}
