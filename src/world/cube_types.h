// Cube types: how the cells of one cube code look (a textured solid cube or a standing
// sprite) and whether they hide their neighbours' faces. Types are numbered from 1 in the
// order the definition files make them; that number is the code the layout puts in a cell.
#pragma once

#include <cstdint>

struct Texture;

constexpr int kCubeTypeCapacity = 256;

// Kinds.
constexpr uint16_t kCubeUndefined = 0;
constexpr uint16_t kCubeSolid = 1;
constexpr uint16_t kCubeSprite = 2;

// Texture slots: the six sides by side number (BACK 0, TOP 1, RIGHT 2, BOTTOM 3, LEFT 4,
// FRONT 5), then the sprite's texture.
constexpr int kSideBack = 0;
constexpr int kSideTop = 1;
constexpr int kSideRight = 2;
constexpr int kSideBottom = 3;
constexpr int kSideLeft = 4;
constexpr int kSideFront = 5;
constexpr int kCubeSides = 6;
constexpr int kSpriteSlot = 6;
constexpr int kCubeTextureSlots = 7;

// Sprite orientations.
constexpr int16_t kSpriteHorizontal = 6;
constexpr int16_t kSpriteVertical = 7;
constexpr int16_t kSpriteSide = 8;
constexpr int16_t kSpriteDiagonal = 9;

// Render-mode bits that let the faces behind a cube show through it.
constexpr uint16_t kSeeThroughRenderModes = 1138; // TRANSPARENT|BLEND|DARKEN|LIGHTEN|DITR

struct CubeType {
    uint16_t kind = kCubeUndefined;
    uint16_t opaque = 0;     // 1: neighbours draw no face towards this cell
    int16_t orientation = 0; // sprites: HORIZONTAL 6, VERTICAL 7, SIDE 8, DIAGONAL 9
    Texture* textures[kCubeTextureSlots] = {};
};

// Entry 0 is never defined, so code 0 is an empty cell. Every code of a byte grid names an
// entry, so a cell's type is always CubeTypes[code].
// The number the next NEWCUBETYPE gets; starts at 1 and stops at the table's size.

// Clears the table, sets the counter to 1 and registers NEWCUBETYPE.
void InitCubeTypes();
// Clears the entry at the counter and returns its number, moving the counter on. A full
// table makes no type: the result is 0 and the counter stays.
int32_t NextCubeType();
// Solid, opaque cube with texture in the side's slot. Sides outside 0 to 6 and type numbers
// outside 1 to 255 change nothing.
void SetCubeSide(int32_t type, int32_t side, Texture* texture);
// See-through sprite with texture in the sprite slot; type numbers outside 1 to 255 change
// nothing.
void SetCubeSprite(int32_t type, int32_t orientation, Texture* texture);
