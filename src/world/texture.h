// Textures: what a cube side, a sprite, an actor or the backdrop shows. A texture holds the
// current frame of a bitmap or frame sequence and can be cut into bands so that one image
// spans neighbouring cells. Entries live in one arena block and are never freed; a
// texture's arena reference is the value of its name in the definition language.
#pragma once

#include <cstdint>

#include "geometry/rect.h"

struct Bitmap;

constexpr int kTextureCapacity = 1024;
constexpr uint16_t kTextureSpansCells = 1; // bit 0 of Texture::spansCells

struct Texture {
    uint16_t spansCells = 0;     // set when a band shift is given
    uint16_t renderMode = 0;     // applied to every frame when the block ends
    Bitmap* bitmap = nullptr;    // the current frame; animation replaces it every tick
    int16_t verticalShift = 0;   // 2^shift bands from bottom to top
    int16_t horizontalShift = 0; // 2^shift bands from left to right
    Rect sourceRect;             // the bitmap's clip rectangle when it was set
};

// The table (null before InitTextures) and the number of entries made.

// Count 0 and allocates the table (InitMemory first).
void InitTextures();

// The next entry with spans cells off, render mode AUTOTRANS, no bitmap and no bands; null
// when the table is full or not allocated.
Texture* NewTexture();

// The texture a definition-language value names: null unless the value is the reference
// of an entry already made.
Texture* TextureFromRef(uint32_t ref);

// Every texture with a bitmap moves to its next frame, or back to the first after the last.
void AdvanceTextureFrames(Texture* table, int16_t count);

// The part of the current bitmap to map onto a face for cell coordinates (a, b): the band
// (a mod 2^h) counted from the left and (b mod 2^v) counted from the bottom when the
// texture spans cells, otherwise its source rect.
Rect TextureSourceRect(const Texture* texture, int16_t a, int16_t b);
