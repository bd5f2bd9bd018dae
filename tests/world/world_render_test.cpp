// The default world drawn headless through the rasteriser from the camera's start cell: what
// must hold of the frame, not a stored copy of one. The shade table is the test's own: the
// colour of value v at shade level L is (L << 10) | v, so every pixel tells the level it
// was drawn at. Set QUARVELIN_FRAME_PNG to a path to keep the frame as an image.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "color/shade_table.h"
#include "commands/commands.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "png/png_file.h"
#include "resource_files/bitmap.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_draw.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

constexpr int kWidth = 336, kHeight = 240, kMargin = 8; // a 320 x 224 view inside a border
constexpr uint16_t kSentinel = 0x7C1F;
constexpr uint8_t kEdge = 31, kTop = 20, kSide = 16, kFront = 12;

class WorldRenderTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        BuildLevelShades();
        InitTextures();
        RegisterTextureCommand();
        Rect bounds;
        RectSet(&bounds, 0, 0, kWidth, kHeight);
        screen = CreateBitmap(&bounds, 16);
        ASSERT_NE(screen, nullptr);
        std::fill_n(Row(0), kWidth * kHeight, kSentinel);
        RectSet(&screen->clipRect, kMargin, kMargin, kWidth - kMargin, kHeight - kMargin);
        RegisterCameraCommand();
        InitCameraModule(screen, &screen->clipRect);
        InitActors();
        RegisterActorTypeCommand();
        RegisterCubeTypeCommand();
        RegisterWorldLayoutCommand();
        InitWorldLayout(32, 32, 32);
        // Cube type 1, the default world's code: a framed face of its own value per side.
        const int32_t type = NextCubeType();
        const uint8_t sides[6] = {kFront, kTop, kSide, kTop, kSide, kFront};
        for (int side = 0; side < 6; ++side)
            SetCubeSide(type, side, FramedTexture(sides[side]));
        LayoutStartPosition(World().CurrentLayout, &World().MainCamera->position);
        SpawnActors();
    }
    static void BuildLevelShades() {
        auto* table = static_cast<uint16_t*>(
            AllocBlock(int32_t(2 * (kShadeTableHeaderWords + kShadeTableEntries)), kBlockCleared));
        table[0] = uint16_t(kShadeTableEntries);
        for (int level = 0; level < 16; ++level)
            for (int value = 0; value < 256; ++value)
                table[kShadeTableHeaderWords + level * 256 + value] =
                    uint16_t(((level & 0x1F) << 10) | (value & 0x3FF));
        Pixels().ShadeTable = table;
    }
    static Texture* FramedTexture(uint8_t inside) {
        std::vector<uint8_t> pixels(16 * 16, inside);
        for (int i = 0; i < 16; ++i)
            pixels[i] = pixels[15 * 16 + i] = pixels[i * 16] = pixels[i * 16 + 15] = kEdge;
        Texture* texture = NewTexture();
        texture->bitmap = MakeBitmap8(16, 16, pixels);
        texture->sourceRect = texture->bitmap->clipRect;
        return texture;
    }
    uint16_t* Row(int y) {
        return reinterpret_cast<uint16_t*>(BitmapPixels(screen) + y * screen->rowBytes);
    }
    uint16_t ViewPixel(int x, int y) { return Row(y + kMargin)[x + kMargin]; }
    // Level as red, value as green and blue, the border in magenta.
    void KeepFrame(const char* path) {
        RgbImage image;
        image.width = kWidth;
        image.height = kHeight;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint16_t p = Row(y)[x];
                const bool border = p == kSentinel;
                image.pixels.push_back(border ? 255 : uint8_t((p >> 10) * 31));
                image.pixels.push_back(border ? 0 : uint8_t((p & 0xFF) * 8));
                image.pixels.push_back(border ? 255 : uint8_t((p & 0xFF) * 8));
            }
        std::string error;
        EXPECT_TRUE(WritePngFile(path, image, &error)) << error;
    }
    bool FrameHasFaces() {
        for (int y = 0; y < 224; ++y)
            for (int x = 0; x < 320; ++x)
                if (ViewPixel(x, y) != 0)
                    return true;
        return false;
    }
    bool Cube(int x, int y, int z) {
        return World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x, y, z)] != 0;
    }
    Bitmap* screen = nullptr;
};

TEST_F(WorldRenderTest, TheDefaultWorldFromTheStartCell) {
    // The first cube of the default world is cell (7, 0, 0); the camera starts half a cell
    // in front of it and one cell up, so the world's first 11 layers are in view.
    ASSERT_EQ(World().MainCamera->position.x, IntToFixed(7) + 0x8000);
    ASSERT_EQ(World().MainCamera->position.y, IntToFixed(1) + 0x8000);
    ASSERT_EQ(World().MainCamera->position.z, -0x8000);
    // Nothing drawn after the start cube in its layer covers it: the cells nearer the
    // camera's column are empty.
    ASSERT_TRUE(Cube(7, 0, 0));
    for (const auto& [x, y] : {std::pair{6, 1}, {8, 1}, {7, 1}, {6, 0}, {8, 0}})
        ASSERT_FALSE(Cube(x, y, 0)) << x << ", " << y;

    DrawWorldFrame(World());
    if (const char* path = std::getenv("QUARVELIN_FRAME_PNG"))
        KeepFrame(path);

    // Nothing outside the view rectangle is written.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inView =
                x >= kMargin && y >= kMargin && x < kWidth - kMargin && y < kHeight - kMargin;
            ASSERT_TRUE(inView || Row(y)[x] == kSentinel) << x << ", " << y;
        }

    // Every pixel is the cleared view or a texel at a level of the 11-layer ramp: 1, 2, 4,
    // 5, 7 and 8 (3 and 6 are stepped over).
    std::set<int> levels;
    int drawn = 0;
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint16_t p = ViewPixel(x, y);
            if (p == 0)
                continue;
            ++drawn;
            const int value = p & 0x3FF;
            ASSERT_TRUE(value == kEdge || value == kTop || value == kSide || value == kFront)
                << x << ", " << y << ": " << p;
            levels.insert(p >> 10);
        }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_GT(drawn, 10000) << "about a third of the view shows cubes";
    EXPECT_LT(drawn, 40000);

    // The start cube fills the view below its centre at full brightness: its top from y 81.3
    // to 112 (far edge at depth 1.5), its front from 112 to 192 across x 120 to 200.
    EXPECT_EQ(ViewPixel(160, 100), (8 << 10) | kTop);
    EXPECT_EQ(ViewPixel(160, 150), (8 << 10) | kFront);
    EXPECT_EQ(ViewPixel(120, 150), (8 << 10) | kEdge) << "the front's left frame";
    EXPECT_EQ(ViewPixel(199, 191), (8 << 10) | kEdge) << "its bottom right corner";
}

TEST_F(WorldRenderTest, AnyCameraAndScaleDrawsOnlyInsideTheView) {
    // Sprites of every orientation, see-through cubes, actors of every movement and camera
    // settings a definition file could give: whatever the view, nothing is written outside
    // the view rectangle and nothing is read outside a grid or a texture (the sanitizer
    // build checks the reads).
    const int16_t orientations[] = {kSpriteHorizontal, kSpriteVertical, kSpriteSide,
                                    kSpriteDiagonal};
    for (int16_t orientation : orientations)
        SetCubeSprite(NextCubeType(), orientation, FramedTexture(kSide));
    const int32_t glass = NextCubeType();
    SetCubeSide(glass, kSideFront, FramedTexture(kFront));
    World().CubeTypes[glass].opaque = 0;
    for (uint16_t move = 0; move < 4; ++move)
        CreateActorType(FramedTexture(kTop), kFixedOne >> move, move);
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 2000; ++i) {
        uint8_t& cell = World().CurrentLayout->cells[next(32 * 32 * 32)];
        cell = uint8_t(next(4) == 0 ? 128 + next(5) : next(7));
    }
    SpawnActors();

    int framesWithFaces = 0;
    for (int frame = 0; frame < 300; ++frame) {
        SCOPED_TRACE(frame);
        Camera* camera = World().MainCamera;
        // Mostly in and around the world, now and then far outside it.
        const int reach = frame % 10 == 0 ? 400 : 48;
        SetVector3(&camera->position, next(reach << 16) - (8 << 16), next(reach << 16) - (8 << 16),
                   next(reach << 16) - (6 << 16));
        camera->depthShift = int16_t(next(17) - 8);
        camera->riseShift = int16_t(next(17) - 8);
        DrawWorldFrame(World());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inView =
                    x >= kMargin && y >= kMargin && x < kWidth - kMargin && y < kHeight - kMargin;
                ASSERT_TRUE(inView || Row(y)[x] == kSentinel) << x << ", " << y;
            }
        framesWithFaces += FrameHasFaces();
    }
    EXPECT_GT(framesWithFaces, 100) << "many of the views meet the world";
    EXPECT_EQ(CheckArena(), nullptr);
}

} // namespace
