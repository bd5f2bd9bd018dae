// The painter's order: the view box from the camera, its layers farthest first with their
// shade levels, the rings of each layer from the outside in, every cell once, and the
// actors of marked cells drawn at their cell's turn.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world/world_traversal.h"
#include "world_scene.h"

namespace {

using Cell = std::tuple<int, int, int>;

class TraversalTest : public SceneTest {
  protected:
    std::vector<Cell> Visit() {
        std::vector<Cell> cells;
        const Box3 box = CameraViewBox(World().MainCamera);
        VisitViewBox(World().CurrentLayout, &box,
                     [&](int32_t x, int32_t y, int32_t z, int16_t level) {
                         cells.emplace_back(x, y, z);
                         levels[z] = level;
                     });
        return cells;
    }
    std::map<int, int16_t> levels;
};

TEST_F(TraversalTest, TheViewBoxSpansTheLayersAndTwiceAsManyCellsEachSide) {
    struct Case {
        const char* name;
        double distance;
        int layers;
    } cases[] = {
        {"distance set up by the camera", 256.0, 12},
        {"ten", 10.5, 10},
        {"fewest", 3.0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().MainCamera->distance = ToFixed(c.distance);
        PlaceCamera(-3.5, 2.25, 7.75);
        const Box3 box = CameraViewBox(World().MainCamera);
        const int side = 2 * c.layers + 2;
        EXPECT_EQ(box.minX, IntToFixed(-4 - side));
        EXPECT_EQ(box.maxX, IntToFixed(-4 + side));
        EXPECT_EQ(box.minY, IntToFixed(2 - side));
        EXPECT_EQ(box.maxY, IntToFixed(2 + side));
        EXPECT_EQ(box.minZ, IntToFixed(7));
        EXPECT_EQ(box.maxZ, IntToFixed(7 + c.layers));
    }
}

TEST_F(TraversalTest, FartherLayersAreDarker) {
    MakeGrid(32, 32, 32);
    struct Case {
        const char* name;
        double distance, cameraZ;
        std::vector<int16_t> levels; // farthest first
    } cases[] = {
        {"12 layers", 256.0, 0.5, {1, 2, 3, 5, 6, 7, 8, 8, 8, 8, 8, 8}},
        // The start camera stands half a cell in front of the world: 11 layers meet it.
        {"11 layers", 256.0, -0.5, {1, 2, 4, 5, 7, 8, 8, 8, 8, 8, 8}},
        {"8 layers", 8.0, 3.0, {2, 4, 6, 8, 8, 8, 8, 8}},
        {"the grid's last 3 layers", 256.0, 29.0, {5, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().MainCamera->distance = ToFixed(c.distance);
        PlaceCamera(16.5, 16.5, c.cameraZ);
        levels.clear();
        Visit();
        std::vector<int16_t> farthestFirst;
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            farthestFirst.push_back(it->second);
        EXPECT_EQ(farthestFirst, c.levels);
    }
}

// The vectors are compared element by element, so this pins the exact sequence. Each row goes from
// its left end towards the middle, then from its right end, and takes the middle cell last; cells
// nearer the camera's column therefore come later and can cover those farther out. The corners
// belong to the rows, which leaves three cells for each column of ring 2 and one for each of ring
// 1: 16 + 8 + 1 = 25 cells.
TEST_F(TraversalTest, RingsRunFromTheOutsideInEachRowFromItsEnds) {
    // One layer of 5 x 5 around the camera's column (2, 2), worked by hand.
    MakeGrid(5, 5, 1);
    PlaceCamera(2.5, 2.5, 0.0);
    const std::vector<Cell> expected = {
        // ring 2: the top row and the bottom row from both ends, then the two columns
        {0, 4, 0},
        {1, 4, 0},
        {4, 4, 0},
        {3, 4, 0},
        {2, 4, 0},
        {0, 0, 0},
        {1, 0, 0},
        {4, 0, 0},
        {3, 0, 0},
        {2, 0, 0},
        {0, 3, 0},
        {0, 1, 0},
        {0, 2, 0},
        {4, 3, 0},
        {4, 1, 0},
        {4, 2, 0},
        // ring 1
        {1, 3, 0},
        {3, 3, 0},
        {2, 3, 0},
        {1, 1, 0},
        {3, 1, 0},
        {2, 1, 0},
        {1, 2, 0},
        {3, 2, 0},
        // the camera's column
        {2, 2, 0}};
    EXPECT_EQ(Visit(), expected);
}

TEST_F(TraversalTest, EveryCellOfTheBoxInsideTheWorldOnceFarthestLayerFirst) {
    // The farthest layer takes 26 rings around the camera's column, each nearer layer one
    // fewer: near the camera the view is narrower.
    MakeGrid(32, 16, 32);
    struct Case {
        const char* name;
        double x, y, z;
        Cell last; // the camera's column in its own layer, moved into the world
    } cases[] = {
        {"inside", 16.5, 5.5, 3.5, {16, 5, 3}},
        {"left of the world", -10.0, 5.5, 3.5, {0, 5, 3}},
        {"above and right of it", 40.0, 30.0, 0.0, {31, 15, 0}},
        {"before its first layer", 3.5, 8.5, -4.0, {3, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCamera(c.x, c.y, c.z);
        const std::vector<Cell> cells = Visit();
        const Box3 box = CameraViewBox(World().MainCamera);
        const auto [cx, cy, nearest] = c.last;
        (void)nearest;
        const int farthest = std::min(box.maxZ >> 16, 32) - 1;
        std::set<Cell> expected;
        for (int z = 0; z < 32; ++z)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int ring = std::max(std::abs(x - cx), std::abs(y - cy));
                    if (x >= (box.minX >> 16) && x < (box.maxX >> 16) && y >= (box.minY >> 16) &&
                        y < (box.maxY >> 16) && z >= (box.minZ >> 16) && z <= farthest &&
                        ring <= 26 - (farthest - z))
                        expected.insert({x, y, z});
                }
        EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()), expected);
        EXPECT_EQ(cells.size(), expected.size()) << "no cell twice";
        for (size_t i = 1; i < cells.size(); ++i)
            ASSERT_GE(std::get<2>(cells[i - 1]), std::get<2>(cells[i])) << "farthest layer first";
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.back(), c.last);
    }
}

TEST_F(TraversalTest, ABoxThatMissesTheWorldVisitsNothing) {
    MakeGrid(32, 32, 32);
    for (const Vector3& at :
         {Vector3{16 << 16, 16 << 16, 40 << 16}, Vector3{-60 << 16, 16 << 16, 3 << 16},
          Vector3{16 << 16, 90 << 16, 3 << 16}, Vector3{0x7FFF0000, 0x7FFF0000, 0x7FFF0000}}) {
        World().MainCamera->position = at;
        EXPECT_TRUE(Visit().empty());
    }
}

// What a frame's traversal hands on, with the actors of marked cells.
class WorldFacesTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        MakeGrid(32, 16, 16);
        cube = MakeSidedCube();
        actorTexture = SolidTexture(16, 16, 7);
        CreateActorType(actorTexture, kFixedOne, kMoveStatic);
        PlaceCamera(16.5, 5.5, 3.5);
    }
    std::vector<WorldFace> Frame() {
        FaceRecorder recorder;
        const FaceSink sink = recorder.Sink();
        const Box3 box = CameraViewBox(World().MainCamera);
        EmitWorldBox(World().CurrentLayout, World().MainCamera, World().Actors, &box, &sink);
        return recorder.faces;
    }
    Actor* Spawn(double x, double y, double z) {
        Actor actor;
        actor.type = &World().ActorTypeTable[0];
        SetVector3(&actor.position, ToFixed(x), ToFixed(y), ToFixed(z));
        return InsertActor(World().Actors, &actor);
    }
    uint8_t Marker(int x, int y, int z) {
        return World().CurrentLayout->markers[WorldCellIndex(World().CurrentLayout, x, y, z)];
    }
    SidedCube cube;
    Texture* actorTexture = nullptr;
};

TEST_F(WorldFacesTest, MarkedEmptyCellsDrawTheirActorsInTurnAndClearTheMark) {
    SetCell(16, 5, 8, uint8_t(cube.type)); // far
    SetCell(16, 5, 5, uint8_t(cube.type)); // near
    Spawn(16.5, 5.5, 6.5);                 // between them
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(Marker(16, 5, 6), kActorMarker);
    const std::vector<WorldFace> faces = Frame();
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(SideOf(cube, faces[0].bitmap), kSideFront);
    EXPECT_EQ(faces[0].depth0, 4.5 * 256) << "the far cube first";
    EXPECT_EQ(faces[1].bitmap, actorTexture->bitmap) << "then the actor";
    EXPECT_EQ(faces[2].depth0, 1.5 * 256) << "the near cube last";
    EXPECT_EQ(Marker(16, 5, 6), 0);
    EXPECT_EQ(Frame().size(), 2u) << "an unmarked cell draws no actor";
}

TEST_F(WorldFacesTest, AnActorInACubeCellIsHiddenAndKeepsItsMark) {
    SetCell(16, 5, 6, uint8_t(cube.type));
    Spawn(16.5, 5.5, 6.5);
    UpdateActors(World().Actors, World().CurrentLayout);
    const std::vector<WorldFace> faces = Frame();
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(SideOf(cube, faces[0].bitmap), kSideFront);
    EXPECT_EQ(Marker(16, 5, 6), kActorMarker);
}

TEST_F(WorldFacesTest, TwoActorsInOneCellAreDrawnFarthestFirst) {
    Texture* second = SolidTexture(16, 16, 9);
    CreateActorType(second, kFixedOne, kMoveStatic);
    Spawn(16.5, 5.5, 6.25);
    Actor* far = Spawn(16.75, 5.5, 6.75);
    far->type = &World().ActorTypeTable[1];
    Spawn(16.5, 5.5, 9.5); // another cell, drawn first
    UpdateActors(World().Actors, World().CurrentLayout);
    const std::vector<WorldFace> faces = Frame();
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].depth0, 6 * 256);
    EXPECT_EQ(faces[1].bitmap, second->bitmap);
    EXPECT_EQ(faces[1].depth0, int(3.25 * 256));
    EXPECT_EQ(faces[2].bitmap, actorTexture->bitmap);
    EXPECT_EQ(faces[2].depth0, int(2.75 * 256));
}

} // namespace
