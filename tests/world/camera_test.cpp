// The camera: set-up from its target, the NEWCAMERA block and the backdrop every frame
// starts from.
#include <numeric>

#include "color/shade_table.h"
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "resource_files/bitmap.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_state.h"
#include "world_test_support.h"

namespace {

class CameraTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        InitTextures();
        RegisterTextureCommand();
        screen = MakeScreen16();
        ASSERT_NE(screen, nullptr);
        RegisterCameraCommand();
        InitCameraModule(screen, &screen->clipRect);
    }
    uint16_t Pixel(int x, int y) const {
        return reinterpret_cast<const uint16_t*>(BitmapPixels(screen))[y * 320 + x];
    }
    void FillScreen(uint16_t colour) {
        std::fill_n(reinterpret_cast<uint16_t*>(BitmapPixels(screen)), 320 * 224, colour);
    }
    Bitmap* screen = nullptr;
};

TEST_F(CameraTest, SetUpFollowsTheViewRectangle) {
    Camera* camera = World().MainCamera;
    EXPECT_NE(ArenaRef(camera), 0u) << "the record lives in the arena";
    EXPECT_EQ(camera->target, screen);
    EXPECT_EQ(camera->viewWidth, IntToFixed(320));
    EXPECT_EQ(camera->focal, IntToFixed(40));
    EXPECT_EQ(camera->nearDistance, 4096);
    EXPECT_EQ(camera->distance, 16777216);
    EXPECT_EQ(camera->viewCentre.x, IntToFixed(160));
    EXPECT_EQ(camera->viewCentre.y, IntToFixed(112));
    EXPECT_EQ(camera->backdrop, nullptr);

    camera->position = Vector3{5, 6, 7};
    camera->heading = 4096;
    camera->depthShift = 2;
    Rect view;
    RectSet(&view, 10, 20, 110, 61);
    Texture* backdrop = NewTexture();
    InitCamera(screen, &view, backdrop);
    EXPECT_EQ(camera->position.x | camera->position.y | camera->position.z, 0);
    EXPECT_EQ(camera->viewCentre.x, IntToFixed(60));
    EXPECT_EQ(camera->viewCentre.y, IntToFixed(40) + 0x8000);
    EXPECT_EQ(camera->focal, IntToFixed(100) >> 3);
    EXPECT_EQ(camera->backdrop, backdrop);
    EXPECT_EQ(camera->heading, 4096) << "heading and shifts stay";
    EXPECT_EQ(camera->depthShift, 2);
}

TEST_F(CameraTest, ScaleItemsBecomeSignedShifts) {
    const struct {
        int32_t scale;
        int16_t shift;
    } cases[] = {{3, 1}, {-8, -3}, {4, 2}, {-4, -2}, {1, 0}, {0, 0}, {-1, 0}, {65536, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        std::string value = std::to_string(c.scale);
        RunDefinitionText("NEWCAMERA {\nSCALEZ " + value + "\nSCALEY " + value + "\n}\n");
        EXPECT_EQ(World().MainCamera->depthShift, c.shift);
        EXPECT_EQ(World().MainCamera->riseShift, c.shift);
    }
    EXPECT_EQ(SignedFloorLog2(INT32_MIN), -31);
}

TEST_F(CameraTest, EachBlockSetsTheBackdropOrNone) {
    RunDefinitionText("NEWTEXTURE Sky {\n}\n"
                      "NEWCAMERA View {\nBACKDROPTEXTURE Sky\nSCALEZ 2\n}\n");
    Texture* sky = TextureFromRef(uint32_t(NameValue("Sky")));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(World().MainCamera->backdrop, sky);
    EXPECT_EQ(World().MainCamera->target, screen);
    EXPECT_EQ(World().MainCamera->focal, IntToFixed(40));
    EXPECT_EQ(uint32_t(NameValue("View")), ArenaRef(World().MainCamera));
    World().MainCamera->position.z = IntToFixed(9);
    RunDefinitionText("NEWCAMERA {\nSCALEY 4\n}\n");
    EXPECT_EQ(World().MainCamera->backdrop, nullptr);
    EXPECT_EQ(World().MainCamera->position.z, 0);
    EXPECT_EQ(World().MainCamera->depthShift, 1);
    RunDefinitionText("NEWCAMERA {\nBACKDROPTEXTURE 4096\n}\n");
    EXPECT_EQ(World().MainCamera->backdrop, nullptr) << "a number that is no texture";
}

TEST_F(CameraTest, AHalfSizeBackdropCoversTheWholeView) {
    std::vector<uint16_t> shades(kShadeTableHeaderWords + 32768);
    std::iota(shades.begin(), shades.end(), uint16_t(0));
    shades[0] = 32768; // the entry count
    uint16_t* savedShades = Pixels().ShadeTable;
    Pixels().ShadeTable = shades.data();
    std::vector<uint8_t> values(160 * 112);
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 160; ++x)
            values[size_t(y * 160 + x)] = uint8_t(x + 3 * y); // 0 included: the image is OPEQUE
    Bitmap* image = MakeBitmap8(160, 112, values);
    Texture* backdrop = NewTexture();
    backdrop->bitmap = image;
    InitCamera(screen, &screen->clipRect, backdrop);
    FillScreen(0x7FFF);
    DrawBackdrop(World().MainCamera);
    Pixels().ShadeTable = savedShades;
    // Shade table entries here are their own index, behind the two header words.
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(Pixel(x, y),
                      kShadeTableHeaderWords + 2048 + values[size_t((y / 2) * 160 + x / 2)])
                << x << ", " << y;
}

TEST_F(CameraTest, WithoutABackdropBitmapTheClipRectangleIsCleared) {
    RectSet(&screen->clipRect, 8, 4, 300, 200);
    Texture* empty = NewTexture(); // a backdrop texture without a bitmap counts as none
    for (Texture* backdrop : {static_cast<Texture*>(nullptr), empty}) {
        SCOPED_TRACE(backdrop == nullptr ? "no backdrop" : "backdrop without bitmap");
        InitCamera(screen, &screen->clipRect, backdrop);
        FillScreen(0x1234);
        DrawBackdrop(World().MainCamera);
        for (int y = 0; y < 224; ++y)
            for (int x = 0; x < 320; ++x) {
                bool inside = x >= 8 && x < 300 && y >= 4 && y < 200;
                ASSERT_EQ(Pixel(x, y), inside ? 0 : 0x1234) << x << ", " << y;
            }
    }
}

} // namespace
