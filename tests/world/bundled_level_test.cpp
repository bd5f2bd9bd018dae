// The bundled level, run from the committed content tree: every file it inserts runs to its
// end, its own palette replaces the start-up one, and the textures, cube types and layout
// show each feature the engine has.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "commands/bitmap_command.h"
#include "commands/commands.h"
#include "commands/palette_command.h"
#include "deflang/definition_state.h"
#include "deflang/print_statement.h"
#include "deflang/statements.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "resource_files/bitmap.h"
#include "resource_files/render_flags.h"
#include "resources/image_loading.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

constexpr int kUnshaded = 2048; // level 8 of tint 0: the palette's own colours

class BundledLevelTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SetContentDirectory(QUARVELIN_CONTENT_SOURCE);
        screen = MakeScreen16();
        RegisterBitmapCommand();
        RegisterPaletteCommand();
        InitColourTables();
        InitTextures();
        RegisterTextureCommand();
        RegisterCameraCommand();
        InitCameraModule(screen, &screen->clipRect);
        InitActors();
        RegisterActorTypeCommand();
        RegisterCubeTypeCommand();
        RegisterWorldLayoutCommand();
        InitWorldLayout(32, 32, 32);
        Definitions().PrintPosition = Point2{};
        RunDefinitionFile("Level01");
    }
    void TearDown() override { SetContentDirectory(""); }

    Texture* TextureNamed(const char* name) {
        return TextureFromRef(static_cast<uint32_t>(NameValue(name)));
    }

    Bitmap* screen = nullptr;
};

int FrameCount(const Bitmap* bitmap) {
    int frames = 0;
    for (; bitmap != nullptr; bitmap = bitmap->nextFrame)
        ++frames;
    return frames;
}

TEST_F(BundledLevelTest, LoadsItsOwnPaletteInPlaceOfTheStartUpOne) {
    PaletteTable* own = LoadPalette("Level01:Palette");
    PaletteTable* startUp = LoadPalette("System:SysPlt");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(startUp, nullptr);
    ASSERT_NE(Colours().currentPalette, nullptr);
    EXPECT_EQ(std::memcmp(Colours().currentPalette, own, sizeof(PaletteTable)), 0);
    EXPECT_NE(std::memcmp(own, startUp, sizeof(PaletteTable)), 0);
    // The greeting's white ink and the other greys stay as they were.
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(own->colours[v], startUp->colours[v]) << v;
    EXPECT_EQ(Pixels().ShadeTable[kShadeTableHeaderWords + kUnshaded + 15], 0x7FFF);
}

// Each texture shows its own picture (not the stand-in for a missing one) with the render
// mode the level gives it.
TEST_F(BundledLevelTest, TexturesHaveTheirImagesModesAndFrames) {
    struct Case {
        const char* name;
        uint16_t flags; // render flags of the first frame
        int frames;
        int width, height;
    };
    constexpr uint16_t kSolid = OPEQUE | AUTOTRANS;
    const Case cases[] = {
        {"Brick", kSolid, 1, 64, 64},
        {"Stone", kSolid, 1, 64, 64},
        {"Planks", kSolid, 1, 64, 64},
        {"CrateSide", kSolid, 1, 64, 64},
        {"CrateLid", kSolid, 1, 64, 64},
        {"GrassTop", kSolid, 1, 64, 64},
        {"GrassSide", kSolid, 1, 64, 64},
        {"Earth", kSolid, 1, 64, 64},
        {"Sand", kSolid, 1, 64, 64},
        {"Mural", kSolid, 1, 128, 64},
        {"Glass", TRANSPARENT, 1, 64, 64},
        {"CaseGlass", TRANSPARENT, 1, 64, 64},
        {"SmokedGlass", DARKEN | TRANSPARENT, 1, 64, 64},
        {"Water", BLEND | OPEQUE, 4, 64, 64},
        {"SignBoard", TRANSPARENT | AUTOTRANS, 1, 64, 64},
        {"Flowers", TRANSPARENT | AUTOTRANS, 1, 64, 64},
        {"Tree", TRANSPARENT | AUTOTRANS, 1, 64, 128},
        {"Rug", TRANSPARENT | AUTOTRANS, 1, 64, 64},
        {"Flame", TRANSPARENT | AUTOTRANS, 4, 64, 64},
        {"Marble", TRANSPARENT | AUTOTRANS, 1, 32, 32},
        {"RedMarble", TRANSPARENT | AUTOTRANS, 1, 32, 32},
        {"Statue", TRANSPARENT | AUTOTRANS, 1, 64, 64},
        {"Beetle", TRANSPARENT | AUTOTRANS, 1, 32, 32},
        {"Firefly", LIGHTEN | TRANSPARENT, 1, 16, 16},
        {"Sky", kSolid, 1, 160, 112},
    };
    Bitmap* standIn = LoadBitmap(kStandInImageName, false);
    ASSERT_NE(standIn, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture* texture = TextureNamed(c.name);
        ASSERT_NE(texture, nullptr);
        const Bitmap* bitmap = texture->bitmap;
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->previousFrame, nullptr);
        EXPECT_EQ(bitmap->renderFlags, c.flags);
        EXPECT_EQ(FrameCount(bitmap), c.frames);
        EXPECT_EQ(BitmapWidth(bitmap), c.width);
        EXPECT_EQ(BitmapHeight(bitmap), c.height);
        const bool sameAsStandIn =
            BitmapWidth(bitmap) == BitmapWidth(standIn) &&
            BitmapHeight(bitmap) == BitmapHeight(standIn) &&
            std::memcmp(BitmapPixels(bitmap), BitmapPixels(standIn), 32 * 32) == 0;
        EXPECT_FALSE(sameAsStandIn);
    }
    EXPECT_EQ(TextureNamed("Mural")->horizontalShift, 2);
    EXPECT_EQ(TextureNamed("Mural")->verticalShift, 1);
    EXPECT_EQ(TextureNamed("Tree")->verticalShift, 1);
    EXPECT_NE(TextureNamed("Tree")->spansCells, 0);
    // The same marble image twice: plain, and through the red tint's rows of the shade table.
    EXPECT_EQ(TextureNamed("Marble")->bitmap->shadeOffset, kUnshaded);
    EXPECT_EQ(TextureNamed("RedMarble")->bitmap->shadeOffset, 4 * 4096 + kUnshaded);
    EXPECT_EQ(TextureNamed("Statue")->bitmap->shadeOffset, 13 * 256);
    EXPECT_EQ(World().MainCamera->backdrop, TextureNamed("Sky"));
}

TEST_F(BundledLevelTest, CubeTypesCoverSolidSeeThroughAndEveryOrientation) {
    const int last = NameValue("LastCubeType");
    ASSERT_GT(last, 1);
    EXPECT_EQ(last, World().NextCubeTypeNumber - 1)
        << "every cube type is defined before the count";
    EXPECT_EQ(World().CubeTypes[1].kind, kCubeUndefined) << "type 1 only marks the start";

    std::set<int> orientations;
    int solid = 0, seeThroughSolid = 0;
    for (int type = 2; type <= last; ++type) {
        SCOPED_TRACE(type);
        const CubeType& cube = World().CubeTypes[type];
        if (cube.kind == kCubeSprite) {
            orientations.insert(cube.orientation);
            EXPECT_NE(cube.textures[kSpriteSlot], nullptr);
            continue;
        }
        ASSERT_EQ(cube.kind, kCubeSolid);
        ++solid;
        seeThroughSolid += cube.opaque == 0;
        for (int side = 0; side < kCubeSides; ++side)
            EXPECT_NE(cube.textures[side], nullptr) << "side " << side;
    }
    EXPECT_EQ(orientations, (std::set<int>{6, 7, 8}));
    EXPECT_GE(seeThroughSolid, 4) << "window and case glass, darkened glass and water";
    EXPECT_GT(solid, seeThroughSolid);
    // A grass block: grass on top, the turf's edge on the sides, earth below.
    const int meadow = NameValue("Meadow");
    EXPECT_EQ(World().CubeTypes[meadow].textures[1], TextureNamed("GrassTop"));
    EXPECT_EQ(World().CubeTypes[meadow].textures[5], TextureNamed("GrassSide"));
    EXPECT_EQ(World().CubeTypes[meadow].textures[3], TextureNamed("Earth"));
}

TEST_F(BundledLevelTest, LayoutImageGivesTheWorldItsCellsStartAndActors) {
    EXPECT_EQ(WorldSizeX(World().CurrentLayout), 32);
    EXPECT_EQ(WorldSizeY(World().CurrentLayout), 8);
    EXPECT_EQ(WorldSizeZ(World().CurrentLayout), 32);
    const int last = NameValue("LastCubeType");
    int startCells = 0;
    std::set<int> codes;
    for (int y = 0; y < WorldSizeY(World().CurrentLayout); ++y)
        for (int z = 0; z < WorldSizeZ(World().CurrentLayout); ++z)
            for (int x = 0; x < WorldSizeX(World().CurrentLayout); ++x) {
                const int code =
                    World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x, y, z)];
                codes.insert(code);
                startCells += code == 1;
                EXPECT_TRUE(code <= last || code >= 128) << x << ", " << y << ", " << z;
            }
    EXPECT_EQ(startCells, 1);
    for (int type = 2; type <= last; ++type)
        EXPECT_EQ(codes.count(type), 1u) << "cube type " << type << " is placed somewhere";
    // Actor starts for each of the five actor types.
    for (int code = 128; code < 133; ++code)
        EXPECT_EQ(codes.count(code), 1u) << code;
    EXPECT_EQ(codes.count(133), 0u);

    Vector3 start;
    LayoutStartPosition(World().CurrentLayout, &start);
    EXPECT_EQ(start.x, 16 * 65536 + 0x8000);
    EXPECT_EQ(start.y, 8 * 65536 + 0x8000);
    EXPECT_EQ(start.z, 1 * 65536 + 0x8000);
}

int Cell(Fixed v) {
    return v >> 16;
}

// The actors as the level places them, and how they behave over many ticks: the marbles stay
// in their case (for thousands of ticks: a fast bounce can carry a marble into the glass's
// inner layer, but never through it), the beetle on its wall, the fireflies follow it in a chain
// and come to share cells with it.
TEST_F(BundledLevelTest, ActorsOfEveryMoveTypeKeepToTheirPlaces) {
    ASSERT_EQ(World().ActorTypeCount, 5);
    const uint16_t moves[] = {kMovePingPong, kMovePingPong, kMoveFollowEdge, kMoveFollower,
                              kMoveStatic};
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(World().ActorTypeTable[type].moveType, moves[type]) << type;
        EXPECT_NE(World().ActorTypeTable[type].scale, 0) << "type " << type << " can be drawn";
    }
    SpawnActors();
    const ActorType* beetleType = &World().ActorTypeTable[2];
    const ActorType* fireflyType = &World().ActorTypeTable[3];
    Actor* beetle = nullptr;
    int fireflies = 0, marbles = 0;
    for (Actor* a = FarthestActor(World().Actors); a != nullptr; a = NearerActor(a)) {
        beetle = a->type == beetleType ? a : beetle;
        fireflies += a->type == fireflyType;
        marbles += a->type->moveType == kMovePingPong;
    }
    ASSERT_NE(beetle, nullptr);
    EXPECT_EQ(marbles, 3);
    // The chain: the beetle leads the first firefly, each firefly the next.
    int chain = 0;
    for (const Actor* a = beetle->follower; a != nullptr; a = a->follower) {
        EXPECT_EQ(a->type, fireflyType);
        ++chain;
    }
    EXPECT_EQ(chain, fireflies);
    EXPECT_EQ(fireflies, 3);

    const Fixed beetleY = beetle->position.y;
    const Fixed beetleZ = beetle->position.z;
    Fixed beetleLeft = beetle->position.x, beetleRight = beetle->position.x;
    bool shared = false;
    for (int tick = 0; tick < 5000; ++tick) {
        UpdateActors(World().Actors, World().CurrentLayout);
        beetleLeft = std::min(beetleLeft, beetle->position.x);
        beetleRight = std::max(beetleRight, beetle->position.x);
        std::set<std::tuple<int, int, int>> cells;
        for (Actor* a = FarthestActor(World().Actors); a != nullptr; a = NearerActor(a)) {
            const auto cell =
                std::make_tuple(Cell(a->position.x), Cell(a->position.y), Cell(a->position.z));
            shared = shared || !cells.insert(cell).second;
            if (a->type->moveType == kMovePingPong) {
                // The case is hollow at x 6 to 8, y 2 to 4, depth 8; a marble may reach
                // the inner layer of glass round that (x 5 and 9, y 5), never the outer.
                const int x = Cell(a->position.x), y = Cell(a->position.y);
                const int z = Cell(a->position.z);
                ASSERT_TRUE(x >= 5 && x <= 9 && y >= 2 && y <= 5 && z == 8)
                    << "tick " << tick << ": a marble in cell " << x << ", " << y << ", " << z;
            }
        }
    }
    EXPECT_EQ(beetle->position.y, beetleY);
    EXPECT_EQ(beetle->position.z, beetleZ);
    // It walks the whole top of the wall (x 12 to 17) and never leaves it.
    EXPECT_EQ(Cell(beetleLeft), 12);
    EXPECT_EQ(Cell(beetleRight), 17);
    EXPECT_TRUE(shared) << "actors come to share a cell";
}

} // namespace
