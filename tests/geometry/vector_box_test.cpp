// Points, vectors and boxes of Fixed values.
#include <gtest/gtest.h>

#include "geometry/vector.h"

namespace {

constexpr Fixed kHalf = kFixedOne / 2;

constexpr Box3 UnitsBox(int minX, int minY, int minZ, int maxX, int maxY, int maxZ) {
    return Box3{IntToFixed(minX), IntToFixed(minY), IntToFixed(minZ),
                IntToFixed(maxX), IntToFixed(maxY), IntToFixed(maxZ)};
}

// Uses EXPECT rather than ASSERT, so one failure reports every wrong axis.
void ExpectVector(const Vector3& expected, const Vector3& actual) {
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

void ExpectBox(const Box3& expected, const Box3& actual) {
    EXPECT_EQ(expected.minX, actual.minX);
    EXPECT_EQ(expected.minY, actual.minY);
    EXPECT_EQ(expected.minZ, actual.minZ);
    EXPECT_EQ(expected.maxX, actual.maxX);
    EXPECT_EQ(expected.maxY, actual.maxY);
    EXPECT_EQ(expected.maxZ, actual.maxZ);
}

TEST(Vector3, SetFromIntegersAndAdd) {
    Point2 p;
    SetPoint2FromIntegers(&p, -1, 3);
    // Minus one in Fixed is -0x10000, which has the bit pattern 0xFFFF0000.
    EXPECT_EQ(static_cast<Fixed>(0xFFFF0000), p.x);
    EXPECT_EQ(3 * kFixedOne, p.y);
    // SetPoint2 takes raw Fixed values, so 7 here means 7/65536 and not seven units.
    EXPECT_EQ(kHalf, SetPoint2(&p, kHalf, 7)->x);

    Vector3 v;
    SetVector3FromIntegers(&v, 2, -3, 0);
    Vector3 step;
    SetVector3(&step, kHalf, kHalf, -kHalf);
    // The first vector is added into the second: 2 + 0.5 = 2.5, -3 + 0.5 = -2.5 and 0 - 0.5 =
    // -0.5.
    AddVector3(&step, &v);
    ExpectVector(Vector3{5 * kHalf, -5 * kHalf, -kHalf}, v);
    ExpectVector(Vector3{}, *ZeroVector3(&v));
}

TEST(Box3, PointInBoxHoldsMinButNotMax) {
    const Box3 box = UnitsBox(0, 0, 0, 2, 3, 4);
    struct Case {
        const char* name;
        Vector3 p;
        bool inside;
    };
    // Each outside case fails on a single axis with the other two inside, so a missing check on
    // that axis would show. One raw unit below max is the last position inside.
    const Case cases[] = {
        {"at min corner", Vector3{0, 0, 0}, true},
        {"just below max", Vector3{2 * kFixedOne - 1, 3 * kFixedOne - 1, 4 * kFixedOne - 1}, true},
        {"at max x", Vector3{2 * kFixedOne, 0, 0}, false},
        {"at max y", Vector3{0, 3 * kFixedOne, 0}, false},
        {"at max z", Vector3{0, 0, 4 * kFixedOne}, false},
        {"below min z", Vector3{kHalf, kHalf, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inside, PointInBox(&box, &c.p));
    }
}

TEST(Box3, ClampPointToBox) {
    const Box3 box = UnitsBox(0, 0, 0, 4, 4, 4);
    struct Case {
        const char* name;
        Box3 box;
        Vector3 p, out;
    };
    const Case cases[] = {
        {"inside stays", box, Vector3{kHalf, kFixedOne, 3 * kFixedOne},
         Vector3{kHalf, kFixedOne, 3 * kFixedOne}},
        {"at max x goes one unit below max", box, Vector3{4 * kFixedOne, 0, 0},
         Vector3{3 * kFixedOne, 0, 0}},
        {"below min rises to min", box, Vector3{0, -5 * kFixedOne, -1}, Vector3{0, 0, 0}},
        // In a box thinner than 1.0 the upper clamp comes last and lands below min.
        {"thin box", Box3{0, 0, 0, kHalf, kHalf, kHalf}, Vector3{kHalf, -kFixedOne, 1},
         Vector3{-kHalf, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clamp changes the point in place, so it works on a copy of the constant case.
        Vector3 p = c.p;
        ClampPointToBox(&c.box, &p);
        ExpectVector(c.out, p);
    }
}

// In raw units, -3 and 0 average to -1.5, which rounds down to -2, and 0 and 5 give 2. The two z
// edges add up to more than 32 signed bits can hold, yet their centre must come out exact.
TEST(Box3, CenterRoundsDownWithoutOverflow) {
    const Box3 box{-3, 0, 0x7FFF0000, 0, 5, 0x7FFF0000};
    Vector3 centre;
    BoxCenter(&box, &centre);
    ExpectVector(Vector3{-2, 2, 0x7FFF0000}, centre);
}

// The min corner takes the larger of the two mins on each axis, and the max corner the smaller of
// the two maxes. On a miss all three axes collapse, even those that overlap: the boxes apart in z
// share x and y from 0 to 2, but the result has no extent there either.
TEST(Box3, IntersectBoxes) {
    struct Case {
        const char* name;
        Box3 a, b;
        bool meets;
        Box3 out;
    };
    const Box3 cube = UnitsBox(0, 0, 0, 2, 2, 2);
    const Case cases[] = {
        {"overlap", cube, UnitsBox(1, -1, 1, 3, 1, 5), true, UnitsBox(1, 0, 1, 2, 1, 2)},
        // An empty result is a point-sized box at the min corner.
        {"touch on a face", cube, UnitsBox(2, 0, 0, 4, 2, 2), false, UnitsBox(2, 0, 0, 2, 0, 0)},
        {"apart in z only", cube, UnitsBox(0, 0, 3, 2, 2, 4), false, UnitsBox(0, 0, 3, 0, 0, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box3 out;
        EXPECT_EQ(c.meets, IntersectBoxes(&c.a, &c.b, &out));
        ExpectBox(c.out, out);
    }
}

} // namespace
