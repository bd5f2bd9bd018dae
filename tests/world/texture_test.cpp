// Textures: the table and its limit, the NEWTEXTURE block, frame animation and the bands
// that a texture spanning cells shows for each cell.
#include "commands/bitmap_command.h"
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "resource_files/render_flags.h"
#include "world/texture.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

class TextureTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        InitTextures();
        RegisterTextureCommand();
    }
};

// A texture's name is bound to its arena reference as a plain number. An unbound name reads as 0,
// which TextureFromRef turns into null, so tests check the result before they use it.
Texture* Named(const char* name) {
    return TextureFromRef(uint32_t(NameValue(name)));
}

TEST_F(TextureTest, NewTexturesStartPlainAndAFullTableMakesNoMore) {
    for (int i = 0; i < kTextureCapacity; ++i) {
        Texture* texture = NewTexture();
        ASSERT_EQ(texture, &World().TextureTable[i]);
        EXPECT_EQ(texture->renderMode, AUTOTRANS);
        EXPECT_EQ(texture->bitmap, nullptr);
        EXPECT_EQ(texture->spansCells | texture->horizontalShift | texture->verticalShift, 0);
    }
    EXPECT_EQ(NewTexture(), nullptr);
    EXPECT_EQ(World().TextureCount, kTextureCapacity);
    // The block is still read, so the file goes on, but no name is bound.
    RunDefinitionText("NEWTEXTURE Late {\nSCALEH 4\nCOLOR16\n}\nDEFINE {\nVALUE After 5\n}\n");
    EXPECT_EQ(NameValue("Late"), 0);
    EXPECT_EQ(NameValue("After"), 5);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(TextureTest, OnlyReferencesOfMadeTexturesAreTextures) {
    Texture* first = NewTexture();
    Texture* second = NewTexture();
    EXPECT_EQ(TextureFromRef(ArenaRef(first)), first);
    EXPECT_EQ(TextureFromRef(ArenaRef(second)), second);
    EXPECT_EQ(TextureFromRef(0), nullptr);
    EXPECT_EQ(TextureFromRef(ArenaRef(first) + 4), nullptr);
    EXPECT_EQ(TextureFromRef(ArenaRef(&World().TextureTable[2])), nullptr) << "not made yet";
    EXPECT_EQ(TextureFromRef(ArenaRef(first) - sizeof(Texture)), nullptr);
    EXPECT_EQ(TextureFromRef(0xFFFFFFFFu), nullptr);
}

TEST_F(TextureTest, BandScalesBecomeShifts) {
    // A scale of 3 gives shift 1, hence two bands, and a scale of 1 gives shift 0 and no bands.
    // The spans field is a flag, not a count: Grid scales both ways and still has 1.
    RunDefinitionText("NEWTEXTURE Two {\nSCALEH 3\n}\nNEWTEXTURE One {\nSCALEH 1\n}\n"
                      "NEWTEXTURE Grid {\nSCALEH 4\nSCALEV 2\n}\n"
                      "NEWTEXTURE Plain {\nCOLOR16\nRENDERMODE 0\n}\n");
    struct Case {
        const char* name;
        int16_t horizontal;
        int16_t vertical;
        uint16_t spans;
        uint16_t renderMode;
    } cases[] = {
        {"Two", 1, 0, 1, AUTOTRANS},
        {"One", 0, 0, 0, AUTOTRANS},
        {"Grid", 2, 1, 1, AUTOTRANS},
        {"Plain", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* texture = Named(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->horizontalShift, c.horizontal);
        EXPECT_EQ(texture->verticalShift, c.vertical);
        EXPECT_EQ(texture->spansCells, c.spans);
        EXPECT_EQ(texture->renderMode, c.renderMode);
        EXPECT_EQ(texture->bitmap, nullptr);
    }
}

// The image is 64 x 32, so horizontal shift 2 makes bands 16 wide and vertical shift 1 makes bands
// 16 high. Cell numbers wrap, negative ones included: a = 5 gives band 1 from x 16, a = -1 gives
// band 3 from x 48. Since b counts from the bottom, b = -2 is band 0, the lower half.
TEST_F(TextureTest, BandsAreCountedFromTheLeftAndFromTheBottom) {
    Bitmap* image = MakeBitmap8(64, 32, {});
    Texture* texture = NewTexture();
    texture->bitmap = image;
    texture->sourceRect = image->clipRect;
    struct Case {
        const char* name;
        int16_t h, v;
        int16_t a, b;
        int16_t left, top, right, bottom;
    } cases[] = {
        {"SCALEH 2, a = -1: right half", 1, 0, -1, 0, 32, 0, 64, 32},
        {"SCALEH 2, a = 2: left half", 1, 0, 2, 7, 0, 0, 32, 32},
        {"SCALEV 2, b = 0: bottom half", 0, 1, 9, 0, 0, 16, 64, 32},
        {"SCALEV 2, b = 1: top half", 0, 1, 9, 1, 0, 0, 64, 16},
        {"4 x 2, cell (5, 3)", 2, 1, 5, 3, 16, 0, 32, 16},
        {"4 x 2, cell (-1, -2)", 2, 1, -1, -2, 48, 16, 64, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texture->horizontalShift = c.h;
        texture->verticalShift = c.v;
        texture->spansCells = kTextureSpansCells;
        Rect band = TextureSourceRect(texture, c.a, c.b);
        EXPECT_EQ(band.left, IntToFixed(c.left));
        EXPECT_EQ(band.top, IntToFixed(c.top));
        EXPECT_EQ(band.right, IntToFixed(c.right));
        EXPECT_EQ(band.bottom, IntToFixed(c.bottom));
    }
    // Without bands the rect is the one taken when the bitmap was set, whatever the cell.
    texture->spansCells = 0;
    // Plain small numbers, not fixed-point ones, so a rectangle computed from the 64 x 32 bitmap
    // could not be mistaken for the stored one.
    texture->sourceRect = Rect{1, 2, 3, 4};
    Rect whole = TextureSourceRect(texture, 3, -7);
    EXPECT_EQ(whole.left, 1);
    EXPECT_EQ(whole.bottom, 4);
}

TEST_F(TextureTest, AnimationStepsOneFramePerTickAndLoops) {
    Bitmap* frames[3] = {MakeBitmap8(4, 4, {}), MakeBitmap8(4, 4, {}), MakeBitmap8(4, 4, {})};
    LinkFrames(frames[0], frames[1]);
    LinkFrames(frames[1], frames[2]);
    Bitmap* single = MakeBitmap8(2, 2, {});
    Texture* animated = NewTexture();
    animated->bitmap = frames[0];
    Texture* still = NewTexture();
    still->bitmap = single;
    NewTexture(); // no bitmap: skipped
    const int expected[] = {1, 2, 0, 1, 2, 0};
    for (int tick = 0; tick < 6; ++tick) {
        AdvanceTextureFrames(World().TextureTable, World().TextureCount);
        EXPECT_EQ(animated->bitmap, frames[expected[tick]]) << "tick " << tick;
        EXPECT_EQ(still->bitmap, single);
    }
}

TEST_F(TextureTest, BitmapItemTakesANewBitmapAndAppliesTheRenderMode) {
    Bitmap* image = MakeBitmap8(8, 6, {});
    image->renderFlags = TRANSPARENT;
    // The clip rectangle is made narrower than the 8-pixel image, so a right edge of 5 shows that
    // the texture copies this rectangle and not the bitmap's full size.
    image->clipRect.right = IntToFixed(5);
    RegisterValueName("Pic", int32_t(ArenaRef(image)));
    RunDefinitionText("NEWTEXTURE Auto {\nBITMAP Pic\n}\n");
    Texture* automatic = Named("Auto");
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->bitmap, image);
    EXPECT_EQ(automatic->sourceRect.right, IntToFixed(5));
    EXPECT_EQ(image->renderFlags, AUTOTRANS | TRANSPARENT);

    // The textures in this test share one image and its flags, so the flags are reset before the
    // next block.
    image->renderFlags = OPEQUE;
    RunDefinitionText("NEWTEXTURE Kept {\nRENDERMODE 0\nBITMAP Pic\n}\n");
    EXPECT_EQ(Named("Kept")->bitmap, image);
    EXPECT_EQ(image->renderFlags, OPEQUE) << "render mode 0 leaves the flags alone";
    // Here the mode comes after the bitmap, yet it reaches the image. The expected flags lack
    // AUTOTRANS, the mode a texture starts with, so only the mode that holds at the end of the
    // block is applied.
    RunDefinitionText("NEWTEXTURE Blend {\nBITMAP Pic\nRENDERMODE BLEND\n}\n");
    EXPECT_EQ(image->renderFlags, BLEND | OPEQUE);
}

TEST_F(TextureTest, ImageFilesAndSequencesLoadThroughTheirItems) {
    ContentTree tree;
    // Corners of one colour make an image see-through; a differing top-left keeps it opaque.
    auto opaque = [](int count, uint8_t value) {
        std::vector<uint8_t> values(size_t(count), value);
        values[0] = uint8_t(value + 1);
        return values;
    };
    std::vector<uint8_t> framed(16 * 8, 9);
    framed[0] = framed[15] = framed[16 * 7] = framed[16 * 8 - 1] = 0;
    tree.WriteImage("Tests:Solid", 16, 8, opaque(16 * 8, 9));
    tree.WriteImage("Tests:Framed", 16, 8, framed);
    for (int frame = 1; frame <= 3; ++frame)
        tree.WriteImage(("Tests:Anim0" + std::to_string(frame)).c_str(), 2 * frame, 4,
                        opaque(8 * frame, uint8_t(frame)));
    RunDefinitionText("NEWTEXTURE Solid {\nFILENAME Tests:Solid\n}\n"
                      "NEWTEXTURE Later {\nFILENAME Tests:Framed\nFILENAME Tests:Solid\n}\n"
                      "NEWTEXTURE Framed {\nFILENAME Tests:Framed\n}\n"
                      "NEWTEXTURE Anim {\nFILENAMES Tests:Anim01\nSCALEV 2\n}\n");
    Texture* solid = Named("Solid");
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(solid->bitmap, nullptr);
    EXPECT_EQ(solid->bitmap->renderFlags, AUTOTRANS | OPEQUE);
    EXPECT_EQ(solid->sourceRect.right, IntToFixed(16));
    EXPECT_EQ(Named("Later")->bitmap->renderFlags, AUTOTRANS | OPEQUE) << "the later file wins";
    EXPECT_EQ(Named("Framed")->bitmap->renderFlags, AUTOTRANS | TRANSPARENT);

    Texture* anim = Named("Anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->sourceRect.right, IntToFixed(2)) << "the first frame's rectangle";
    int widths[4] = {2, 4, 6, 2};
    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_NE(anim->bitmap, nullptr);
        EXPECT_EQ(BitmapWidth(anim->bitmap), widths[tick]);
        EXPECT_EQ(anim->bitmap->renderFlags, AUTOTRANS | OPEQUE) << "every frame";
        EXPECT_EQ(TextureSourceRect(anim, 0, 0).right, IntToFixed(widths[tick]))
            << "bands follow the current frame";
        AdvanceTextureFrames(World().TextureTable, World().TextureCount);
    }
}

TEST_F(TextureTest, ZeroAndUnalignedNumbersGiveNoBitmap) {
    RunDefinitionText("NEWTEXTURE Odd {\nBITMAP 12345\n}\nNEWTEXTURE None {\nBITMAP 0\n}\n");
    EXPECT_EQ(Named("Odd")->bitmap, nullptr);
    EXPECT_EQ(Named("None")->bitmap, nullptr);
    AdvanceTextureFrames(World().TextureTable, World().TextureCount);
}

} // namespace
