// Cube types: numbering, the side and sprite setters at and beyond their limits, and the
// NEWCUBETYPE block as definition files write it.
#include <climits>

#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

class CubeTypeTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        InitTextures();
        RegisterTextureCommand();
        InitCubeTypes();
        RegisterCubeTypeCommand();
        RunDefinitionText("NEWTEXTURE Brick {\n}\nNEWTEXTURE Moss {\n}\nNEWTEXTURE Leaf {\n}\n");
        brick = TextureFromRef(uint32_t(NameValue("Brick")));
        moss = TextureFromRef(uint32_t(NameValue("Moss")));
        leaf = TextureFromRef(uint32_t(NameValue("Leaf")));
        ASSERT_NE(brick, nullptr);
        ASSERT_NE(moss, nullptr);
        ASSERT_NE(leaf, nullptr);
    }
    Texture* brick = nullptr;
    Texture* moss = nullptr;
    Texture* leaf = nullptr;
};

TEST_F(CubeTypeTest, TypesAreNumberedFromOneAndAFullTableMakesNoMore) {
    for (int32_t expected = 1; expected < kCubeTypeCapacity; ++expected)
        ASSERT_EQ(NextCubeType(), expected);
    EXPECT_EQ(NextCubeType(), 0);
    EXPECT_EQ(NextCubeType(), 0);
    EXPECT_EQ(World().NextCubeTypeNumber, kCubeTypeCapacity);
    SetCubeSide(kCubeTypeCapacity, 1, brick);
    SetCubeSprite(INT_MAX, 6, brick);
    SetCubeSide(0, 1, brick); // code 0 stays an empty cell
    EXPECT_EQ(World().CubeTypes[0].kind, kCubeUndefined);
    EXPECT_EQ(World().CubeTypes[0].textures[1], nullptr);
}

TEST_F(CubeTypeTest, SidesOutsideTheSevenSlotsChangeNothing) {
    int32_t type = NextCubeType();
    for (int32_t side : {-1, 7, 64, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(side);
        SetCubeSide(type, side, brick);
        EXPECT_EQ(World().CubeTypes[type].kind, kCubeUndefined);
        EXPECT_EQ(World().CubeTypes[type + 1].kind, kCubeUndefined);
    }
    SetCubeSide(type, 6, brick);
    EXPECT_EQ(World().CubeTypes[type].textures[kSpriteSlot], brick);
    EXPECT_EQ(World().CubeTypes[type].kind, kCubeSolid);
}

TEST_F(CubeTypeTest, ASixSidedBlockMakesAnOpaqueCube) {
    RunDefinitionText("NEWCUBETYPE Wall {\n"
                      "CUBESIDE Brick, BACK\nCUBESIDE Brick, TOP\nCUBESIDE Moss, RIGHT\n"
                      "CUBESIDE Brick, BOTTOM\nCUBESIDE Moss, LEFT\nCUBESIDE Leaf, FRONT\n}\n");
    ASSERT_EQ(NameValue("Wall"), 1);
    const CubeType& wall = World().CubeTypes[1];
    EXPECT_EQ(wall.kind, kCubeSolid);
    EXPECT_EQ(wall.opaque, 1);
    Texture* expected[kCubeTextureSlots] = {brick, brick, moss, brick, moss, leaf, nullptr};
    for (int slot = 0; slot < kCubeTextureSlots; ++slot)
        EXPECT_EQ(wall.textures[slot], expected[slot]) << "slot " << slot;
}

// One block body and the type it should leave behind. The items are pasted between the braces, so
// each must end with its own newline.
struct BlockCase {
    const char* name;
    const char* items;
    uint16_t kind;
    uint16_t opaque;
    int16_t orientation;
    int topSlot; // which texture ends up in slot 1 (TOP): 0 none, 1 Brick
    int spriteSlot;
};

TEST_F(CubeTypeTest, BlockItemsDecideKindAndOpacity) {
    const BlockCase cases[] = {
        {"empty block", "", kCubeUndefined, 0, 0, 0, 0},
        {"transparent cube", "CUBESIDE Brick, TOP\nRENDERMODE TRANSPARENT\n", kCubeSolid, 0, 0, 1,
         0},
        {"blend | fliph cube", "CUBESIDE Brick, TOP\nRENDERMODE BLEND | FLIPH\n", kCubeSolid, 0, 0,
         1, 0},
        {"fliph keeps opaque", "CUBESIDE Brick, TOP\nRENDERMODE FLIPH\n", kCubeSolid, 1, 0, 1, 0},
        {"render mode 0 changes nothing", "CUBESIDE Brick, TOP\nRENDERMODE 0\n", kCubeSolid, 1, 0,
         1, 0},
        {"sprite after cube side", "CUBESIDE Brick, TOP\nSPRITE Brick, VERTICAL\n", kCubeSprite, 0,
         7, 1, 1},
        {"cube side after sprite", "SPRITE Brick, SIDE\nCUBESIDE Brick, TOP\n", kCubeSolid, 1, 8, 1,
         1},
        {"opaque mode makes a sprite hide", "SPRITE Brick, DIAGONAL\nRENDERMODE OPEQUE\n",
         kCubeSprite, 1, 9, 0, 1},
        {"side number out of range", "CUBESIDE Brick, 9\n", kCubeUndefined, 0, 0, 0, 0},
        {"negative side number", "CUBESIDE Brick, -1\n", kCubeUndefined, 0, 0, 0, 0},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldTest::SetUp();
        InitTextures();
        RegisterTextureCommand();
        InitCubeTypes();
        RegisterCubeTypeCommand();
        RunDefinitionText("NEWTEXTURE Brick {\n}\nNEWCUBETYPE Thing {\n" + std::string(c.items) +
                          "}\nDEFINE {\nVALUE After 5\n}\n");
        EXPECT_EQ(NameValue("After"), 5) << "the file goes on after the block";
        Texture* brickHere = TextureFromRef(uint32_t(NameValue("Brick")));
        const CubeType& type = World().CubeTypes[1];
        EXPECT_EQ(type.kind, c.kind);
        EXPECT_EQ(type.opaque, c.opaque);
        EXPECT_EQ(type.orientation, c.orientation);
        EXPECT_EQ(type.textures[1], c.topSlot ? brickHere : nullptr);
        EXPECT_EQ(type.textures[kSpriteSlot], c.spriteSlot ? brickHere : nullptr);
        EXPECT_EQ(World().NextCubeTypeNumber, 2) << "the block's number is used up";
    }
}

TEST_F(CubeTypeTest, AnUndefinedTextureEndsTheBlockAndKeepsEarlierItems) {
    RunDefinitionText("NEWCUBETYPE Wall {\nCUBESIDE Brick, TOP\nCUBESIDE Nowhere, LEFT\n"
                      "CUBESIDE Moss, FRONT\n}\nDEFINE {\nVALUE After 5\n}\n");
    const CubeType& wall = World().CubeTypes[1];
    EXPECT_EQ(wall.kind, kCubeSolid);
    EXPECT_EQ(wall.textures[1], brick);
    EXPECT_EQ(wall.textures[4], nullptr);
    EXPECT_EQ(wall.textures[5], nullptr) << "items after the undefined name are not read";
    // The unknown word is left for the statement loop, which stops there.
    EXPECT_EQ(NameValue("After"), 0);
}

TEST_F(CubeTypeTest, ANumberThatIsNoTextureIsNoTexture) {
    RunDefinitionText("NEWCUBETYPE Wall {\nCUBESIDE 12345, TOP\n}\n");
    EXPECT_EQ(World().CubeTypes[1].kind, kCubeUndefined);
    EXPECT_EQ(World().CubeTypes[1].textures[1], nullptr);

    // Such an item is still read whole, so the items after it and the rest of the file count.
    RunDefinitionText("NEWCUBETYPE Post {\nCUBESIDE 12345, TOP\nCUBESIDE Moss, LEFT\n"
                      "SPRITE 4096, SIDE\nCUBESIDE Leaf, FRONT\n}\nDEFINE {\nVALUE After 5\n}\n");
    const CubeType& post = World().CubeTypes[2];
    EXPECT_EQ(post.kind, kCubeSolid);
    EXPECT_EQ(post.orientation, 0);
    EXPECT_EQ(post.textures[1], nullptr);
    EXPECT_EQ(post.textures[4], moss);
    EXPECT_EQ(post.textures[5], leaf);
    EXPECT_EQ(post.textures[kSpriteSlot], nullptr);
    EXPECT_EQ(NameValue("After"), 5);
}

TEST_F(CubeTypeTest, BlocksBeyondTheTableAreReadButMakeNothing) {
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += "NEWCUBETYPE T" + std::to_string(i) + " {\nSPRITE Leaf, HORIZONTAL\n}\n";
    text += "DEFINE {\nVALUE After 5\n}\n";
    RunDefinitionText(text);
    EXPECT_EQ(NameValue("T255"), 255);
    EXPECT_EQ(World().CubeTypes[255].kind, kCubeSprite);
    EXPECT_EQ(NameValue("T256"), 0);
    EXPECT_EQ(NameValue("T300"), 0);
    EXPECT_EQ(NameValue("After"), 5);
    EXPECT_EQ(World().CubeTypes[0].kind, kCubeUndefined);
}

} // namespace
