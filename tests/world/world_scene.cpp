#include "world_scene.h"
#include "world/world_state.h"

#include "commands/commands.h"
#include "resource_files/bitmap.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"

void SceneTest::SetUp() {
    WorldTest::SetUp();
    InitTextures();
    RegisterTextureCommand();
    screen = MakeScreen16();
    ASSERT_NE(screen, nullptr);
    RegisterCameraCommand();
    InitCameraModule(screen, &screen->clipRect);
    InitActors();
    RegisterActorTypeCommand();
    InitCubeTypes();
    RegisterCubeTypeCommand();
}

void SceneTest::MakeGrid(int16_t sizeX, int16_t sizeY, int16_t sizeZ) {
    ASSERT_TRUE(CreateWorldGrid(sizeX, sizeY, sizeZ));
}

void SceneTest::SetCell(int32_t x, int32_t y, int32_t z, uint8_t code) {
    ASSERT_TRUE(WorldCellInGrid(World().CurrentLayout, x, y, z));
    World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x, y, z)] = code;
}

void SceneTest::PlaceCamera(double x, double y, double z) {
    SetVector3(&World().MainCamera->position, ToFixed(x), ToFixed(y), ToFixed(z));
}

Texture* SolidTexture(int16_t width, int16_t height, uint8_t value) {
    Texture* texture = NewTexture();
    texture->bitmap =
        MakeBitmap8(width, height, std::vector<uint8_t>(size_t(width) * size_t(height), value));
    texture->sourceRect = texture->bitmap->clipRect;
    return texture;
}

SidedCube MakeSidedCube() {
    SidedCube cube;
    cube.type = NextCubeType();
    for (int side = 0; side < 6; ++side) {
        cube.sides[side] = SolidTexture(16, 16, uint8_t(10 + side));
        SetCubeSide(cube.type, side, cube.sides[side]);
    }
    return cube;
}

int SideOf(const SidedCube& cube, const Bitmap* bitmap) {
    for (int side = 0; side < 6; ++side)
        if (cube.sides[side]->bitmap == bitmap)
            return side;
    return -1;
}

static void Record(const WorldFace* face, void* context) {
    // The face is copied, so the record outlasts the emitter's own WorldFace.
    static_cast<FaceRecorder*>(context)->faces.push_back(*face);
}

FaceSink FaceRecorder::Sink() {
    // The sink holds this recorder's address, so the recorder must stay in place while the sink is
    // in use.
    return FaceSink{Record, this};
}
