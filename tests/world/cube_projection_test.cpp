// One cell through the camera: the worked perspective with its rise, which faces the
// neighbours let through, the near plane and its texture cut, the limit on corners close to
// the camera, sprites by orientation and the texture bands of each face. Expected corners
// are worked by hand from the camera at (16.5, 5.5, 3.5): focal 40, view centre (160, 112),
// one unit of rise per unit of depth, so the near side of layer 5 (depth 1.5) scales by
// 26.67 and the far side (depth 2.5) by 16.
#include <string>
#include <vector>

#include "world/camera.h"
#include "world/cube_projection.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_scene.h"

namespace {

// Near side of layer 5 seen from the camera: x of 16 and 17, y 112 where Y + rise is 0.
constexpr Fixed kXn0 = 9611946, kXn1 = 11359573; // 146.67, 173.33
constexpr Fixed kYAtCentre = 7340032;            // 112.0
constexpr Fixed kYnAbove = 5592405;              // 85.33: one cell above the centre line
constexpr Fixed kYnBelow = 9087658;              // 138.67: one cell below it
// Far side: x of 16 and 17 at 152 and 168, one cell above the centre line at 96.
constexpr Fixed kXf0 = 152 << 16, kXf1 = 168 << 16, kYfAbove = 96 << 16;

class CubeProjectionTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        MakeGrid(32, 16, 16);
        cube = MakeSidedCube();
        PlaceCamera(16.5, 5.5, 3.5);
    }
    CellFaces Project(int32_t x, int32_t y, int32_t z, int16_t level = 8) {
        CellFaces faces;
        ProjectCell(World().CurrentLayout, World().MainCamera, x, y, z, level, &faces);
        return faces;
    }
    std::vector<int> Sides(const CellFaces& faces) {
        std::vector<int> sides;
        for (int i = 0; i < faces.count; ++i)
            sides.push_back(SideOf(cube, faces.faces[i].bitmap));
        return sides;
    }
    SidedCube cube;
};

void ExpectQuad(const WorldFace& face, std::vector<Fixed> corners) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner P" + std::to_string(i));
        EXPECT_EQ(face.quad.p[i].x, corners[2 * i]);
        EXPECT_EQ(face.quad.p[i].y, corners[2 * i + 1]);
    }
}

TEST_F(CubeProjectionTest, WorkedFrontFaceOfTheCubeAheadOfTheCamera) {
    SetCell(16, 5, 5, uint8_t(cube.type));
    const CellFaces faces = Project(16, 5, 5, 3);
    ASSERT_EQ(Sides(faces), std::vector<int>{kSideFront});
    const WorldFace& front = faces.faces[0];
    ExpectQuad(front, {kXn0, 3844778, kXn1, 3844778, kXn1, kYnAbove, kXn0, kYnAbove});
    EXPECT_EQ(front.depth0, 384);
    EXPECT_EQ(front.depth1, 384);
    EXPECT_EQ(front.shade, 768) << "level 3";
    EXPECT_EQ(front.source.left, 0);
    EXPECT_EQ(front.source.top, 0);
    EXPECT_EQ(front.source.right, IntToFixed(16));
    EXPECT_EQ(front.source.bottom, IntToFixed(16));
}

TEST_F(CubeProjectionTest, TopFaceRunsFromTheFarSideToTheNear) {
    // One cell lower the top is seen: its far edge at depth 2.5 lies at y 80.
    SetCell(16, 4, 5, uint8_t(cube.type));
    const CellFaces faces = Project(16, 4, 5);
    ASSERT_EQ(Sides(faces), (std::vector<int>{kSideTop, kSideFront}));
    const WorldFace& top = faces.faces[0];
    ExpectQuad(top, {kXf0, 80 << 16, kXf1, 80 << 16, kXn1, kYnAbove, kXn0, kYnAbove});
    EXPECT_EQ(top.depth0, 640);
    EXPECT_EQ(top.depth1, 384);
    ExpectQuad(faces.faces[1],
               {kXn0, kYnAbove, kXn1, kYnAbove, kXn1, kYAtCentre, kXn0, kYAtCentre});
}

struct VisibilityCase {
    const char* name;
    int x, y;
    std::vector<std::vector<int>> neighbours; // x, y, z, code (0: the cube's own type)
    std::vector<int> sides;                   // in drawing order
};

TEST_F(CubeProjectionTest, NeighboursDecideWhichFacesShow) {
    // A see-through cube type: sides given, then a render mode with TRANSPARENT.
    const int32_t glass = NextCubeType();
    SetCubeSide(glass, kSideFront, SolidTexture(16, 16, 1));
    World().CubeTypes[glass].opaque = 0;
    const int32_t sprite = NextCubeType();
    SetCubeSprite(sprite, kSpriteVertical, SolidTexture(16, 16, 2));
    const int own = -1;

    const VisibilityCase cases[] = {
        // Alone in layer 5, by where the cell lies from the camera's column.
        {"in the camera's column", 16, 5, {}, {kSideFront}},
        {"right of the camera", 18, 5, {}, {kSideLeft, kSideFront}},
        {"left of the camera", 14, 5, {}, {kSideRight, kSideFront}},
        {"above the camera", 16, 7, {}, {kSideBottom, kSideFront}},
        {"below the camera", 16, 3, {}, {kSideTop, kSideFront}},
        {"below and right", 18, 3, {}, {kSideTop, kSideLeft, kSideFront}},
        {"below and left", 14, 3, {}, {kSideTop, kSideRight, kSideFront}},
        {"above and right", 18, 7, {}, {kSideBottom, kSideLeft, kSideFront}},
        // Opaque neighbours hide the faces towards them.
        {"cube on the left", 18, 3, {{17, 3, 5, own}}, {kSideTop, kSideFront}},
        {"cube on top", 18, 3, {{18, 4, 5, own}}, {kSideLeft, kSideFront}},
        {"cube in front", 18, 3, {{18, 3, 4, own}}, {kSideTop, kSideLeft}},
        {"boxed in", 18, 3, {{17, 3, 5, own}, {18, 4, 5, own}, {18, 3, 4, own}}, {}},
        // Cells behind, below or right of it hide nothing: those faces are never drawn.
        {"cubes on the far sides",
         18,
         3,
         {{19, 3, 5, own}, {18, 2, 5, own}, {18, 3, 6, own}},
         {kSideTop, kSideLeft, kSideFront}},
        // See-through neighbours let the faces show.
        {"see-through cube on the left",
         18,
         3,
         {{17, 3, 5, glass}},
         {kSideTop, kSideLeft, kSideFront}},
        {"sprite in front", 18, 3, {{18, 3, 4, sprite}}, {kSideTop, kSideLeft, kSideFront}},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(32, 16, 16);
        SetCell(c.x, c.y, 5, uint8_t(cube.type));
        for (const std::vector<int>& n : c.neighbours)
            SetCell(n[0], n[1], n[2], uint8_t(n[3] == own ? cube.type : n[3]));
        EXPECT_EQ(Sides(Project(c.x, c.y, 5)), c.sides);
    }
}

TEST_F(CubeProjectionTest, InTheVeryPlaneOfASideLeftAndBottomShowButRightAndTopDoNot) {
    // A camera on a whole x or y sees the side in that plane edge-on. The LEFT and BOTTOM
    // faces of the cell beyond the plane still show (X0, Y0 >= 0); the RIGHT and TOP faces of
    // the cell before it show only from one step past the plane (X1, Y1 < 0).
    const double past = 1.0 / 65536;
    struct Case {
        const char* name;
        double cameraX, cameraY;
        int x, y;
        std::vector<int> sides;
    } cases[] = {
        {"on the right side of the cell", 16.0, 5.5, 15, 5, {kSideFront}},
        {"a step right of it", 16.0 + past, 5.5, 15, 5, {kSideRight, kSideFront}},
        {"on the left side of the cell", 16.0, 5.5, 16, 5, {kSideLeft, kSideFront}},
        {"on the top of the cell", 16.5, 5.0, 16, 4, {kSideFront}},
        {"a step above it", 16.5, 5.0 + past, 16, 4, {kSideTop, kSideFront}},
        {"on the bottom of the cell", 16.5, 5.0, 16, 5, {kSideBottom, kSideFront}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(32, 16, 16);
        SetCell(c.x, c.y, 5, uint8_t(cube.type));
        PlaceCamera(c.cameraX, c.cameraY, 3.5);
        EXPECT_EQ(Sides(Project(c.x, c.y, 5)), c.sides);
    }
}

TEST_F(CubeProjectionTest, CellsOutsideTheGridAreSeeThrough) {
    // A corner cube seen from outside the world: its outer faces show.
    PlaceCamera(-2.0, 5.5, -1.5);
    SetCell(0, 3, 0, uint8_t(cube.type));
    EXPECT_EQ(Sides(Project(0, 3, 0)), (std::vector<int>{kSideTop, kSideLeft, kSideFront}));
    // And from the far corner, looking at the grid's last cells.
    PlaceCamera(33.5, 17.5, 14.0);
    SetCell(31, 15, 15, uint8_t(cube.type));
    EXPECT_EQ(Sides(Project(31, 15, 15)), (std::vector<int>{kSideTop, kSideRight, kSideFront}));
}

TEST_F(CubeProjectionTest, UndefinedTypesAndMissingTexturesDrawNothing) {
    SetCell(16, 3, 5, uint8_t(NextCubeType())); // a type of kind 0
    EXPECT_EQ(Project(16, 3, 5).count, 0);
    cube.sides[kSideTop]->bitmap = nullptr;
    World().CubeTypes[cube.type].textures[kSideFront] = nullptr;
    SetCell(16, 3, 5, uint8_t(cube.type));
    EXPECT_EQ(Project(16, 3, 5).count, 0) << "top without a bitmap, front without a texture";
}

struct NearCase {
    const char* name;
    double cameraZ;
    int16_t depthShift;
    int faces;         // TOP and FRONT, or nothing
    double topRows;    // rows of the top's texture mapped
    int16_t nearDepth; // depth of the near edge
};

TEST_F(CubeProjectionTest, TheNearPlaneClipsAndCutsTheTexture) {
    SetCell(16, 3, 5, uint8_t(cube.type));
    const NearCase cases[] = {
        {"wholly behind the plane", 3.5, 0, 2, 16.0, 384},
        {"near side just behind the plane", 4.9, 0, 2, 16.0, 25},
        {"far side on the plane", 5.9375, 0, 0, 0, 0},
        {"far side in front of the plane", 5.95, 0, 0, 0, 0},
        // Straddling: the near side moves onto the plane (depth 1/16, 4096 >> 8 = 16) and
        // the top maps only the 7/16 of its cell that lie behind the plane.
        {"straddling", 5.5, 0, 2, 7.0, 16},
        // Scaled depths: the share behind the plane is the same share of the cell.
        {"straddling, depths doubled", 5.5, 1, 2, 7.5, 16},
        {"straddling, depths halved", 5.5, -1, 2, 6.0, 16},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCamera(16.5, 5.5, c.cameraZ);
        World().MainCamera->depthShift = c.depthShift;
        const CellFaces faces = Project(16, 3, 5);
        ASSERT_EQ(faces.count, c.faces);
        if (c.faces == 0)
            continue;
        const WorldFace& top = faces.faces[0];
        const WorldFace& front = faces.faces[1];
        EXPECT_EQ(top.source.top, 0);
        EXPECT_EQ(top.source.bottom, ToFixed(c.topRows));
        EXPECT_EQ(front.source.bottom, IntToFixed(16)) << "the front is never cut";
        EXPECT_EQ(top.depth1, c.nearDepth);
        EXPECT_EQ(front.depth0, c.nearDepth);
    }
}

TEST_F(CubeProjectionTest, CornersCloseToTheCameraAreLimited) {
    // A cube far to the right of the camera: its near left corner projects far off screen.
    // Within twice the near distance the screen value, view centre included, is held at 2^29.
    struct Case {
        const char* name;
        double cameraZ;
        Fixed nearX; // the left face's near corner
    } cases[] = {
        {"straddling: depth 1/16, scale 640", 5.5, 536870912},
        {"at twice the near distance: scale 320", 4.875, 536870912},
        {"beyond it: depth 1/4, scale 160, not limited", 4.75, 634388480},
    };
    PlaceCamera(-59.5, 5.5, 5.5);
    SetCell(0, 5, 5, uint8_t(cube.type));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World().MainCamera->position.z = ToFixed(c.cameraZ);
        const CellFaces faces = Project(0, 5, 5);
        ASSERT_EQ(Sides(faces), (std::vector<int>{kSideLeft, kSideFront}));
        EXPECT_EQ(faces.faces[0].quad.p[3].x, c.nearX);
    }
}

TEST_F(CubeProjectionTest, FartherCornersKeepTheirValueAsFarAsAFixedReaches) {
    // A rise of 512 units per unit of depth lifts the cube ahead far above the screen. At depth
    // 1/4 (scale 160) its near corners lie at 112 - (-+0.5 + 128) x 160 pixels, beyond 2^30
    // but inside a Fixed, and beyond twice the near distance nothing limits them.
    PlaceCamera(8.5, 8.5, 3.75);
    World().MainCamera->riseShift = 9;
    SetCell(8, 8, 4, uint8_t(cube.type));
    const CellFaces faces = Project(8, 8, 4);
    ASSERT_EQ(Sides(faces), std::vector<int>{kSideFront});
    ExpectQuad(faces.faces[0], {5242880, -1340080128, 15728640, -1340080128, 15728640, -1329594368,
                                5242880, -1329594368});
}

TEST_F(CubeProjectionTest, SpritesStandInTheCellByOrientation) {
    struct Case {
        const char* name;
        int16_t orientation;
        std::vector<Fixed> corners; // empty: nothing drawn
        int16_t depth0, depth1;
    } cases[] = {
        // Flat at the cell's middle height, from its far edge to its near one.
        {"HORIZONTAL",
         kSpriteHorizontal,
         {kXf0, 104 << 16, kXf1, 104 << 16, kXn1, 8213845, kXn0, 8213845},
         640,
         384},
        // Upright across the cell's middle depth.
        {"VERTICAL",
         kSpriteVertical,
         {9786709, 6815744, 11184810, 6815744, 11184810, 8213845, 9786709, 8213845},
         384,
         384},
        // Upright along the cell's middle column.
        {"SIDE",
         kSpriteSide,
         {10485760, kYAtCentre, 10485760, kYfAbove, 10485759, kYAtCentre, 10485759, kYnBelow},
         640,
         384},
        {"DIAGONAL", kSpriteDiagonal, {}, 0, 0},
        {"unknown", 3, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t type = NextCubeType();
        Texture* texture = SolidTexture(8, 8, 3);
        SetCubeSprite(type, c.orientation, texture);
        SetCell(16, 3, 5, uint8_t(type));
        const CellFaces faces = Project(16, 3, 5);
        ASSERT_EQ(faces.count, c.corners.empty() ? 0 : 1);
        if (c.corners.empty())
            continue;
        EXPECT_EQ(faces.faces[0].bitmap, texture->bitmap);
        ExpectQuad(faces.faces[0], c.corners);
        EXPECT_EQ(faces.faces[0].depth0, c.depth0);
        EXPECT_EQ(faces.faces[0].depth1, c.depth1);
    }
}

TEST_F(CubeProjectionTest, AnUprightSpriteTooCloseIsSkipped) {
    // The far side at depth 0.5, less than one cell away: the upright sprite would fill the
    // view, so it is left out; a flat one is still drawn, cut at the near plane.
    PlaceCamera(16.5, 5.5, 5.5);
    const int32_t upright = NextCubeType(), flat = NextCubeType();
    SetCubeSprite(upright, kSpriteVertical, SolidTexture(8, 8, 3));
    SetCubeSprite(flat, kSpriteHorizontal, SolidTexture(8, 8, 3));
    SetCell(16, 3, 5, uint8_t(upright));
    EXPECT_EQ(Project(16, 3, 5).count, 0);
    World().MainCamera->position.z = ToFixed(4.5); // far side at depth 1.0
    EXPECT_EQ(Project(16, 3, 5).count, 1);
    SetCell(16, 3, 5, uint8_t(flat));
    World().MainCamera->position.z = ToFixed(5.5);
    const CellFaces faces = Project(16, 3, 5);
    ASSERT_EQ(faces.count, 1);
    EXPECT_EQ(faces.faces[0].source.bottom, ToFixed(3.5)) << "8 rows x 7/16";
}

TEST_F(CubeProjectionTest, EachFaceShowsTheTextureBandOfItsCell) {
    // A 16 x 16 texture cut into 2 x 2 bands: band (a mod 2) from the left, (b mod 2) from
    // the bottom, with a and b the cell coordinates that run along the face.
    Texture* banded = SolidTexture(16, 16, 4);
    banded->spansCells = kTextureSpansCells;
    banded->horizontalShift = 1;
    banded->verticalShift = 1;
    for (int side = 0; side < 6; ++side)
        World().CubeTypes[cube.type].textures[side] = banded;
    const int32_t side = NextCubeType();
    SetCubeSprite(side, kSpriteSide, banded);
    SetCell(18, 3, 5, uint8_t(cube.type));
    SetCell(17, 6, 6, uint8_t(side));

    const CellFaces faces = Project(18, 3, 5);
    ASSERT_EQ(faces.count, 3);
    struct Band {
        const char* face;
        Fixed left, top;
    } bands[] = {
        {"TOP: x 18, z 5", 0, 0}, // a even: left band; b odd: upper band
        {"LEFT: -y -3, z 5", 8 << 16, 0},
        {"FRONT: x 18, y 3", 0, 0},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(bands[i].face);
        EXPECT_EQ(faces.faces[i].source.left, bands[i].left);
        EXPECT_EQ(faces.faces[i].source.top, bands[i].top);
        EXPECT_EQ(faces.faces[i].source.right - faces.faces[i].source.left, 8 << 16);
    }
    const CellFaces sprite = Project(17, 6, 6);
    ASSERT_EQ(sprite.count, 1);
    EXPECT_EQ(sprite.faces[0].source.left, 0) << "SIDE: z 6 picks the left band";
    EXPECT_EQ(sprite.faces[0].source.top, 8 << 16) << "y 6 the lower band";
}

} // namespace
