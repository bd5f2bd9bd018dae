// What the drawing tests share: a world set up as start-up leaves it (textures, camera on a
// 320 x 224 screen, cube types, actors, a grid), textures of one value made in memory, and a
// recorder that keeps the faces the world would hand to the rasteriser.
#pragma once

#include <cstdint>
#include <vector>

#include "world/world_face.h"
#include "world_test_support.h"

struct Bitmap;
struct Texture;

class SceneTest : public WorldTest {
  protected:
    void SetUp() override;
    // A new grid of the size with every cell empty.
    void MakeGrid(int16_t sizeX, int16_t sizeY, int16_t sizeZ);
    void SetCell(int32_t x, int32_t y, int32_t z, uint8_t code);
    void PlaceCamera(double x, double y, double z);
    Bitmap* screen = nullptr;
};

// A texture showing a width x height bitmap whose every pixel is value.
Texture* SolidTexture(int16_t width, int16_t height, uint8_t value);

// A cube type with one texture per side, each its own bitmap, so that a face tells its side
// by its bitmap. Returns the type's number.
struct SidedCube {
    int32_t type = 0;
    Texture* sides[6] = {};
};
SidedCube MakeSidedCube();
// The side whose texture has the bitmap, -1 for none.
int SideOf(const SidedCube& cube, const Bitmap* bitmap);

struct FaceRecorder {
    std::vector<WorldFace> faces;
    FaceSink Sink();
};

// A Fixed from a whole or half value written as a double.
inline Fixed ToFixed(double value) {
    return Fixed(value * 65536.0);
}
