// Regions: their making and copying in the memory manager, offsetting, and piecewise clipping.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "geometry/region.h"

// Found by argument-dependent lookup from vector comparisons and test messages.
bool operator==(const Rect& a, const Rect& b) {
    return RectEqual(&a, &b);
}
// Edges print in whole units, not raw values: 0x18000 appears as 1.5, and -kFixedOne as -1.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.left / 65536.0 << ", " << r.top / 65536.0 << ", " << r.right / 65536.0
              << ", " << r.bottom / 65536.0 << ")";
}

namespace {

constexpr Rect Units(int left, int top, int right, int bottom) {
    return Rect{IntToFixed(left), IntToFixed(top), IntToFixed(right), IntToFixed(bottom)};
}

// Goes through the handle on each call, so it reads the data pointer the region holds at that
// moment.
Rect* Array(const Region* region) {
    return static_cast<Rect*>(region->rectangles->data);
}

// Writes rectangles into the array as an owner does, leaving the bounds as they are.
void Fill(Region* region, const std::vector<Rect>& rects) {
    // A failed ASSERT in a helper returns from the helper alone. The count then stays as it was
    // and the calling test runs on, but no rectangle is written past the array.
    ASSERT_LE(rects.size(), static_cast<size_t>(region->capacity));
    for (size_t i = 0; i < rects.size(); ++i)
        Array(region)[i] = rects[i];
    region->count = static_cast<int16_t>(rects.size());
}

// Copies the first count rectangles, so a comparison covers values and order but not the unused
// slots behind them. A count of zero gives an empty vector.
std::vector<Rect> InUse(const Region* region) {
    return std::vector<Rect>(Array(region), Array(region) + region->count);
}

// Owns the regions that tests register through Make or Keep and frees them after the test body,
// even when an ASSERT ended it early. A region must be registered once and not freed by the test
// itself, or TearDown would free it a second time.
class RegionTest : public testing::Test {
  protected:
    void TearDown() override {
        for (Region* region : made_)
            RegionFree(region);
        // Comes after the frees, so that damage they do or reveal is reported too. Null means the
        // arena is sound.
        EXPECT_EQ(nullptr, CheckArena());
    }
    // The region is registered before it is filled, so it is freed even if Fill fails. Its bounds
    // remain those of a new region, which is why tests that depend on bounds set them by hand.
    Region* Make(int16_t uses, const std::vector<Rect>& rects = {}) {
        Region* region = RegionNew(uses);
        made_.push_back(region);
        Fill(region, rects);
        return region;
    }
    // For regions that do not come from Make, such as a clone.
    Region* Keep(Region* region) {
        made_.push_back(region);
        return region;
    }

  private:
    std::vector<Region*> made_;
};

TEST_F(RegionTest, NewRegionIsEmptyWithRoomForEight) {
    Region* region = Make(3);
    EXPECT_EQ(3, region->uses);
    EXPECT_EQ(0, region->count);
    EXPECT_EQ(8, region->capacity);
    EXPECT_EQ(Rect{}, region->bounds);
    ASSERT_NE(nullptr, region->rectangles);
    // Room for eight rectangles of four 32-bit edges each: 128 bytes.
    EXPECT_EQ(8 * 16, HandleSize(region->rectangles));
    EXPECT_TRUE(RegionIsSimple(region));
    // Index 0 is refused although the array has room for it, because the limit is the count and
    // not the capacity.
    EXPECT_EQ(nullptr, RegionRectAt(region, 0));
}

// The first region is not registered, since the test frees it itself. Both addresses are noted
// before the free, while the record can still be read, and are only compared afterwards. A second
// region of the same size lands on both addresses only if the record and the array were each given
// back.
TEST_F(RegionTest, FreeGivesBothBlocksBack) {
    Region* first = RegionNew(1);
    const void* record = first;
    const void* array = first->rectangles->data;
    RegionFree(first);
    Region* second = Keep(RegionNew(1));
    EXPECT_EQ(record, second);
    EXPECT_EQ(array, second->rectangles->data);
}

TEST_F(RegionTest, RectAtStopsAtCount) {
    Region* region = Make(1, {Units(0, 0, 1, 1), Units(2, 2, 3, 3)});
    EXPECT_EQ(Array(region) + 1, RegionRectAt(region, 1));
    // Index 2 equals the count, so it is refused even though the array has eight slots.
    EXPECT_EQ(nullptr, RegionRectAt(region, 2));
    EXPECT_EQ(nullptr, RegionRectAt(region, -1));
    EXPECT_FALSE(RegionIsSimple(region));
}

TEST_F(RegionTest, OffsetMovesRectanglesAndBounds) {
    Region* region = Make(1, {Units(0, 0, 2, 2), Units(4, 4, 6, 6)});
    region->bounds = Units(0, 0, 6, 6);
    RegionOffset(region, IntToFixed(10), -kFixedOne);
    EXPECT_EQ((std::vector<Rect>{Units(10, -1, 12, 1), Units(14, 3, 16, 5)}), InUse(region));
    EXPECT_EQ(Units(10, -1, 16, 5), region->bounds);

    // With no rectangles nothing moves, not even the bounds.
    Region* empty = Make(1);
    empty->bounds = Units(1, 2, 3, 4);
    RegionOffset(empty, IntToFixed(10), IntToFixed(10));
    EXPECT_EQ(Units(1, 2, 3, 4), empty->bounds);
}

// The copy starts with a rectangle and a use count of its own, to show which of them RegionCopy
// replaces: the rectangle goes, the use count stays.
TEST_F(RegionTest, CopyAndCloneOwnTheirArrays) {
    Region* source = Make(5, {Units(0, 0, 2, 2), Units(4, 4, 6, 6)});
    source->bounds = Units(0, 0, 6, 6);
    Region* copy = Make(2, {Units(9, 9, 10, 10)});
    RegionCopy(source, copy);
    Region* clone = Keep(RegionClone(source));

    EXPECT_EQ(2, copy->uses); // the destination keeps its own use count
    EXPECT_EQ(1, clone->uses);
    for (const Region* made : {copy, clone}) {
        EXPECT_NE(source->rectangles, made->rectangles);
        EXPECT_EQ(InUse(source), InUse(made));
        EXPECT_EQ(source->bounds, made->bounds);
        EXPECT_EQ(source->capacity, made->capacity);
    }
    // A write to the source after copying would show up in the copy or the clone if either shared
    // its array.
    Array(source)[0] = Units(7, 7, 8, 8);
    EXPECT_EQ(Units(0, 0, 2, 2), Array(copy)[0]);
    EXPECT_EQ(Units(0, 0, 2, 2), Array(clone)[0]);

    RegionCopy(source, source); // onto itself: unchanged and still usable
    // Still the rectangle written above, so copying a region onto itself neither loses the array
    // nor brings back older contents.
    EXPECT_EQ(Units(7, 7, 8, 8), Array(source)[0]);
    EXPECT_EQ(5, source->uses);
}

// One row serves both the in-place test and the test with a separate destination. Here left means
// the rectangles that remain, in their expected order, not an edge.
struct ClipCase {
    const char* name;
    std::vector<Rect> rects;
    Rect clip;
    std::vector<Rect> left;
    Rect bounds;
    bool result;
};

// Expected bounds enclose the clipped survivors and are not simply the clip rectangle: in "last
// removed" the clip reaches (12, 25), but the only survivor ends at (10, 10), and so do the
// bounds. When nothing survives, the count is zero, the bounds are all zero and the result is
// false.
const ClipCase kClipCases[] = {
    {"all survive",
     {Units(0, 0, 10, 10), Units(5, 20, 15, 30)},
     Units(2, 2, 12, 25),
     {Units(2, 2, 10, 10), Units(5, 20, 12, 25)},
     Units(2, 2, 12, 25),
     true},
    // The third rectangle moves into the slot of the removed second one.
    {"middle removed",
     {Units(0, 0, 10, 10), Units(50, 50, 60, 60), Units(5, 20, 15, 30)},
     Units(2, 2, 12, 25),
     {Units(2, 2, 10, 10), Units(5, 20, 12, 25)},
     Units(2, 2, 12, 25),
     true},
    {"last removed",
     {Units(0, 0, 10, 10), Units(50, 50, 60, 60)},
     Units(2, 2, 12, 25),
     {Units(2, 2, 10, 10)},
     Units(2, 2, 10, 10),
     true},
    // The replacement from the end is clipped in its turn, and may go too.
    {"first two removed",
     {Units(50, 0, 60, 10), Units(0, 50, 10, 60), Units(3, 3, 4, 4)},
     Units(0, 0, 10, 10),
     {Units(3, 3, 4, 4)},
     Units(3, 3, 4, 4),
     true},
    {"first and last removed",
     {Units(50, 0, 60, 10), Units(1, 1, 2, 2), Units(0, 50, 10, 60)},
     Units(0, 0, 10, 10),
     {Units(1, 1, 2, 2)},
     Units(1, 1, 2, 2),
     true},
    {"all removed",
     {Units(50, 0, 60, 10), Units(0, 50, 10, 60)},
     Units(0, 0, 10, 10),
     {},
     Rect{},
     false},
    {"no rectangles", {}, Units(0, 0, 10, 10), {}, Rect{}, false},
};

TEST_F(RegionTest, ClipInPlace) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Region* region = Make(1, c.rects);
        // Wide enough to hold every rectangle and clip in the table, so no case is decided by the
        // bounds alone. They also differ from every expected result, so bounds left untouched
        // would fail.
        region->bounds = Units(-100, -100, 100, 100);
        EXPECT_EQ(c.result, RegionClip(region, &c.clip, region));
        EXPECT_EQ(c.left, InUse(region));
        EXPECT_EQ(c.bounds, region->bounds);
    }
}

TEST_F(RegionTest, ClipIntoAnotherRegionLeavesTheSource) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Region* source = Make(4, c.rects);
        source->bounds = Units(-100, -100, 100, 100);
        // Starts with a rectangle and a use count of 2. The old rectangle must not show in the
        // result, even when nothing survives, while the use count must be kept.
        Region* destination = Make(2, {Units(1, 1, 2, 2)});
        EXPECT_EQ(c.result, RegionClip(source, &c.clip, destination));
        EXPECT_EQ(c.left, InUse(destination));
        EXPECT_EQ(c.bounds, destination->bounds);
        EXPECT_EQ(2, destination->uses);
        EXPECT_EQ(c.rects, InUse(source));
        EXPECT_EQ(Units(-100, -100, 100, 100), source->bounds);
    }
}

TEST_F(RegionTest, ClipWithoutDestinationIsAnOverlapTest) {
    struct Case {
        const char* name;
        Rect bounds;
        Rect probe;
        bool meets;
    };
    // Exactly encloses the two rectangles below, including the gap from x = 10 to x = 20. A probe
    // at 12 to 18 meets these bounds but neither rectangle, so the bounds can rule an overlap out
    // but cannot prove one.
    const Rect kAll = Units(0, 0, 30, 10);
    const Case cases[] = {
        {"meets the second", kAll, Units(22, 2, 25, 4), true},
        {"in the gap between them", kAll, Units(12, 2, 18, 4), false},
        {"outside the bounds", kAll, Units(40, 0, 50, 10), false},
        // The test trusts the bounds: rectangles outside stale bounds are not looked at.
        {"stale bounds", Units(0, 0, 5, 5), Units(22, 2, 25, 4), false},
    };
    const std::vector<Rect> rects = {Units(0, 0, 10, 10), Units(20, 0, 30, 10)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region* region = Make(1, rects);
        region->bounds = c.bounds;
        EXPECT_EQ(c.meets, RegionClip(region, &c.probe, nullptr));
        // With a null destination only the result is produced: rectangles and bounds stay as they
        // were, stale bounds included.
        EXPECT_EQ(rects, InUse(region));
        EXPECT_EQ(c.bounds, region->bounds);
    }
}

} // namespace
