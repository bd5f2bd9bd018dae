// Rectangle operations on whole-unit and sub-pixel Fixed rectangles.
#include <gtest/gtest.h>

#include "geometry/rect.h"

namespace {

constexpr Rect Units(int left, int top, int right, int bottom) {
    return Rect{IntToFixed(left), IntToFixed(top), IntToFixed(right), IntToFixed(bottom)};
}

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

TEST(RectIntersect, OverlapsAndCollapsedMisses) {
    struct Case {
        const char* name;
        Rect a, b;
        bool meets;
        Rect out;
    };
    const Case cases[] = {
        {"overlap", Units(0, 0, 10, 10), Units(5, 5, 15, 15), true, Units(5, 5, 10, 10)},
        {"inside", Units(0, 0, 10, 10), Units(2, 3, 4, 5), true, Units(2, 3, 4, 5)},
        // A miss collapses to zero width and height at its own top-left corner.
        {"apart sideways", Units(0, 0, 10, 10), Units(20, 0, 30, 10), false, Units(20, 0, 20, 0)},
        {"touch on a vertical edge", Units(0, 0, 10, 10), Units(10, 2, 20, 8), false,
         Units(10, 2, 10, 2)},
        // Overlapping in x only: the width survives, the height collapses.
        {"apart vertically", Units(0, 0, 10, 10), Units(2, 20, 8, 30), false, Units(2, 20, 8, 20)},
        {"touch on a horizontal edge", Units(0, 0, 10, 10), Units(2, 10, 8, 30), false,
         Units(2, 10, 8, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect out{1, 2, 3, 4};
        EXPECT_EQ(c.meets, RectIntersect(&c.a, &c.b, &out));
        ExpectRect(c.out, out);
        Rect swapped;
        EXPECT_EQ(c.meets, RectIntersect(&c.b, &c.a, &swapped));
        ExpectRect(c.out, swapped);
    }
}

TEST(RectIntersect, OutputMayBeAnInput) {
    Rect a = Units(0, 0, 10, 10);
    const Rect b = Units(5, -5, 15, 5);
    EXPECT_TRUE(RectIntersect(&a, &b, &a));
    ExpectRect(Units(5, 0, 10, 5), a);
}

TEST(RectUnion, EmptySidesGiveTheOther) {
    struct Case {
        const char* name;
        Rect a, b, out;
    };
    const Case cases[] = {
        {"both full", Units(0, 0, 10, 10), Units(5, -5, 20, 8), Units(0, -5, 20, 10)},
        {"empty a far away", Units(1000, 1000, 1000, 2000), Units(0, 0, 4, 4), Units(0, 0, 4, 4)},
        {"empty b", Units(0, 0, 4, 4), Units(-50, -50, -60, -40), Units(0, 0, 4, 4)},
        {"both empty gives b", Units(1, 1, 1, 1), Units(7, 8, 3, 9), Units(7, 8, 3, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect out;
        RectUnion(&c.a, &c.b, &out);
        ExpectRect(c.out, out);
        Rect inPlace = c.b;
        RectUnion(&c.a, &inPlace, &inPlace);
        ExpectRect(c.out, inPlace);
    }
}

TEST(RectEmptiness, ByValueAndByWholePixels) {
    struct Case {
        const char* name;
        Rect r;
        bool empty;
        bool emptyPixels;
    };
    constexpr Fixed kQuarter = kFixedOne / 4;
    const Case cases[] = {
        {"whole", Units(0, 0, 1, 1), false, false},
        {"zero width", Units(3, 0, 3, 5), true, true},
        {"inverted height", Units(0, 5, 3, 4), true, true},
        // Both edges lie inside pixel column 10.
        {"within one column",
         Rect{10 * kFixedOne + kQuarter, 0, 10 * kFixedOne + 3 * kQuarter, 4 * kFixedOne}, false,
         true},
        // Integer parts are floors: -0.25 lies in pixel -1, 0.25 in pixel 0.
        {"across zero", Rect{-kQuarter, 0, kQuarter, kFixedOne}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.empty, RectIsEmpty(&c.r));
        EXPECT_EQ(c.emptyPixels, RectIsEmptyPixels(&c.r));
    }
}

TEST(RectPredicates, RoomInsideAndEqual) {
    const Rect r = Units(0, 0, 4, 6);
    EXPECT_TRUE(RectHasRoom(&r, IntToFixed(3)));
    EXPECT_FALSE(RectHasRoom(&r, IntToFixed(4))); // width exactly used up
    // A margin so negative that right - margin would wrap in 32 bits.
    const Rect wide = Rect{0, 0, 0x7FFF0000, 0x7FFF0000};
    EXPECT_TRUE(RectHasRoom(&wide, -0x10000000));

    EXPECT_TRUE(RectInside(&r, &r)); // edges may coincide
    const Rect inner = Units(1, 1, 4, 6);
    EXPECT_TRUE(RectInside(&inner, &r));
    const Rect poking = Rect{0, 0, 4 * kFixedOne + 1, 6 * kFixedOne};
    EXPECT_FALSE(RectInside(&poking, &r));
    EXPECT_FALSE(RectEqual(&poking, &r));
    EXPECT_TRUE(RectEqual(&r, &r));
}

TEST(RectMove, SetOffsetMoveAndCentre) {
    Rect r;
    ExpectRect(Rect{-0x10000, 0x20000, 0x30000, 0x7FFF0000}, *RectSet(&r, -1, 2, 3, 32767));

    RectSet(&r, 2, 3, 6, 9);
    ExpectRect(Units(10, 13, 14, 19), *RectMoveToFixed(&r, IntToFixed(10), IntToFixed(13)));
    ExpectRect(Units(9, 15, 13, 21), *RectOffset(&r, -kFixedOne, 2 * kFixedOne));

    Point2 centre;
    const Rect odd{-3, 0, 0, 0x7FFFFFFF};
    RectCentre(&odd, &centre);
    EXPECT_EQ(-2, centre.x);         // rounds toward minus infinity
    EXPECT_EQ(0x3FFFFFFF, centre.y); // no overflow on large edges

    Rect copy;
    RectCopy(&r, &copy);
    ExpectRect(r, copy);
    ExpectRect(Rect{}, *RectClear(&copy));
}

TEST(RectBoundPoints, SmallestRectOfTheExtremes) {
    // The extremes come early, so that a later point inside them must leave them be.
    const Point2 points[] = {{IntToFixed(3), IntToFixed(-1)},
                            {IntToFixed(-2), IntToFixed(-6)},
                            {IntToFixed(7), IntToFixed(4)},
                            {IntToFixed(1), IntToFixed(0)}};
    Rect out;
    RectBoundPoints(points, 4, &out);
    ExpectRect(Units(-2, -6, 7, 4), out);

    // One point: right and bottom are the coordinates themselves, so the result is empty.
    RectBoundPoints(points, 1, &out);
    ExpectRect(Units(3, -1, 3, -1), out);
    EXPECT_TRUE(RectIsEmpty(&out));

    // No points: nothing is read.
    out = Units(1, 1, 2, 2);
    RectBoundPoints(nullptr, 0, &out);
    ExpectRect(Rect{}, out);
}

TEST(RectMap, KeepsProportions) {
    struct Case {
        const char* name;
        Rect inner, outer, target, out;
    };
    const Rect outer = Units(10, 10, 20, 30);
    const Case cases[] = {
        {"frame onto same size", outer, outer, Units(0, 0, 10, 20), Units(0, 0, 10, 20)},
        // Right and bottom come back from the target's own edges, whatever the ratio.
        {"frame onto odd ratio", Units(0, 0, 7, 3), Units(0, 0, 7, 3), Units(5, 5, 8, 12),
         Units(5, 5, 8, 12)},
        {"inset onto twice the size", Units(11, 11, 19, 29), outer, Units(0, 0, 20, 40),
         Units(2, 2, 18, 38)},
        // 0.5 x -1 raw unit truncates toward zero, not down to -1.
        {"truncates toward zero", Rect{-1, 0, 2 * kFixedOne, kFixedOne}, Units(0, 0, 2, 1),
         Units(0, 0, 1, 1), Rect{0, 0, kFixedOne, kFixedOne}},
        // 0.7 held in single precision lies just below 0.7, so ten raw units map to 6.
        {"single-precision scale", Rect{10, 0, 10 * kFixedOne, kFixedOne}, Units(0, 0, 10, 1),
         Units(0, 0, 7, 1), Rect{6, 0, 7 * kFixedOne, kFixedOne}},
        {"empty frame", Units(1, 1, 2, 2), Units(5, 5, 5, 9), Units(0, 0, 8, 8), Rect{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect out{1, 2, 3, 4};
        RectMap(&c.inner, &c.outer, &c.target, &out);
        ExpectRect(c.out, out);
    }
}

} // namespace
