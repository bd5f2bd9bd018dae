// Making, copying, cloning and freeing regions. The record is a cleared block; its array of
// Rects is a handle of its own, so copies and clones never share rectangles.
#include "geometry/region.h"

#include <new>

namespace {

constexpr int16_t kRegionCapacity = 8;
constexpr int32_t kRectBytes = static_cast<int32_t>(sizeof(Rect));
static_assert(kRectBytes == 16, "a region's array holds 16-byte rectangles");

Handle CloneRectangles(Handle rectangles) {
    return rectangles != nullptr ? CloneHandle(rectangles) : nullptr;
}

} // namespace

Region* RegionNew(int16_t uses) {
    Region* region = new (AllocBlock(sizeof(Region), kBlockCleared)) Region{};
    region->capacity = kRegionCapacity;
    region->rectangles = AllocHandle(kRegionCapacity * kRectBytes, kBlockNotCleared);
    region->uses = uses;
    return region;
}

void RegionFree(Region* region) {
    if (region->rectangles != nullptr) {
        FreeHandle(region->rectangles);
        region->rectangles = nullptr;
    }
    FreeBlock(region);
}

// Copying a region onto itself would free the array it is about to clone: nothing to do.
void RegionCopy(const Region* source, Region* destination) {
    if (source == destination)
        return;
    const int16_t uses = destination->uses;
    if (destination->rectangles != nullptr)
        FreeHandle(destination->rectangles);
    *destination = *source;
    destination->rectangles = CloneRectangles(source->rectangles);
    destination->uses = uses;
}

Region* RegionClone(const Region* region) {
    auto* clone = static_cast<Region*>(CloneBlock(region));
    clone->rectangles = CloneRectangles(region->rectangles);
    clone->uses = 1;
    return clone;
}
