// A Region is a list of rectangles with their bounding rectangle, through which a blit is
// clipped piecewise. Its record is one cleared block; its array is a handle of capacity Rects.
#pragma once

#include "geometry/rect.h"
#include "memory/memory.h"

struct Region {
    int16_t uses = 0;
    Rect bounds;
    int16_t count = 0;
    int16_t capacity = 0;
    Handle rectangles = nullptr;
};

Region* RegionNew(int16_t uses);
void RegionFree(Region* region);
void RegionCopy(const Region* source, Region* destination);
Region* RegionClone(const Region* region);
bool RegionIsSimple(const Region* region);
Rect* RegionRectAt(const Region* region, int16_t index);
void RegionOffset(Region* region, Fixed dx, Fixed dy);
// With no destination this is an overlap test and the source is not changed.
bool RegionClip(Region* source, const Rect* rect, Region* destination);
