// The drawing traversal that passes over empty cells: on seeded grids with cubes and marks
// scattered at several densities, seen from cameras inside, beside, above and beyond the
// world, it must visit exactly the occupied cells that the full painter's walk visits, in
// the same order and with the same shade levels.
#include <random>
#include <tuple>
#include <vector>

#include "world/world_layout.h"
#include "world/world_state.h"
#include "world/world_traversal.h"
#include "world_test_support.h"

namespace {

using Visit = std::tuple<int, int, int, int>; // x, y, z, level

class OccupiedCellsTest : public WorldTest {
  protected:
    static std::vector<Visit> FullWalkOccupied(const Box3& box) {
        std::vector<Visit> visits;
        VisitViewBox(World().CurrentLayout, &box,
                     [&](int32_t x, int32_t y, int32_t z, int16_t level) {
                         const int32_t index = WorldCellIndex(World().CurrentLayout, x, y, z);
                         if ((World().CurrentLayout->cells[index] |
                              World().CurrentLayout->markers[index]) != 0)
                             visits.emplace_back(x, y, z, level);
                     });
        return visits;
    }
    static std::vector<Visit> OccupiedWalk(const Box3& box) {
        std::vector<Visit> visits;
        VisitOccupiedCells(World().CurrentLayout, &box,
                           [&](int32_t x, int32_t y, int32_t z, int16_t level) {
                               visits.emplace_back(x, y, z, level);
                           });
        return visits;
    }
    static Box3 BoxAround(int x, int y, int z, int side, int layers) {
        return Box3{IntToFixed(x - side), IntToFixed(y - side), IntToFixed(z),
                    IntToFixed(x + side), IntToFixed(y + side), IntToFixed(z + layers)};
    }
};

TEST_F(OccupiedCellsTest, VisitsTheFullWalksOccupiedCellsInItsOrder) {
    struct Grid {
        int16_t x, y, z;
        int oneIn; // about one cell in this many holds a code, as many again a mark
    };
    // The default grid's shape, thinly and thickly filled; a small one with odd rows; one
    // whose layers can be wider than the list that sorts them.
    const Grid grids[] = {{32, 32, 32, 32}, {32, 32, 32, 3}, {16, 6, 8, 5}, {128, 80, 16, 40}};
    std::mt19937 random(7);
    for (const Grid& g : grids) {
        SCOPED_TRACE(testing::Message() << g.x << " x " << g.y << " x " << g.z);
        ASSERT_TRUE(CreateWorldGrid(g.x, g.y, g.z));
        const int cells = g.x * g.y * g.z;
        for (int i = 0; i < cells; ++i) {
            World().CurrentLayout->cells[i] =
                random() % g.oneIn == 0 ? uint8_t(1 + random() % 200) : 0;
            World().CurrentLayout->markers[i] = random() % g.oneIn == 0 ? uint8_t(random() % 4) : 0;
        }
        int seen = 0;
        for (int view = 0; view < 60; ++view) {
            // Camera columns anywhere from well outside to well inside, boxes of the
            // camera's shape (side 2r + 2 for r layers) and some of other shapes; the
            // last view is a wide box in the middle of the grid.
            const bool last = view == 59;
            const int x = last ? g.x / 2 : int(random() % (g.x + 60)) - 30;
            const int y = last ? g.y / 2 : int(random() % (g.y + 60)) - 30;
            const int z = last ? 0 : int(random() % (g.z + 20)) - 10;
            const int layers = 8 + int(random() % 5);
            const int side = last ? 40 : view % 4 == 3 ? int(random() % 40) : 2 * layers + 2;
            SCOPED_TRACE(testing::Message() << "column " << x << ", " << y << " from " << z
                                            << ", side " << side << ", " << layers << " layers");
            const Box3 box = BoxAround(x, y, z, side, layers);
            const std::vector<Visit> expected = FullWalkOccupied(box);
            ASSERT_EQ(OccupiedWalk(box), expected);
            seen += int(expected.size());
        }
        EXPECT_GT(seen, 100) << "the views meet the world";
    }
}

} // namespace
