// What a texture shows this tick: frame animation, one frame per tick, and the band of the
// current frame that a cell maps onto its face.
#include "world/texture.h"
#include "world/world_state.h"

#include "resource_files/bitmap.h"

void AdvanceTextureFrames(Texture* table, int16_t count) {
    for (int16_t i = 0; i < count; ++i) {
        Texture* texture = &table[i];
        if (texture->bitmap == nullptr)
            continue;
        // A single image has no next frame and is its own first frame, so it stays.
        if (texture->bitmap->nextFrame != nullptr)
            texture->bitmap = texture->bitmap->nextFrame;
        else
            texture->bitmap = FirstFrame(texture->bitmap);
    }
}

// Band `index` of 2^shift equal bands of a span, counted from the span's start. Shift counts
// come from FloorLog2 of a 32-bit value, so they lie from 0 to 31.
static Fixed BandWidth(Fixed span, int16_t shift) {
    return span >> shift;
}
static Fixed BandOffset(Fixed width, int16_t shift, int16_t index) {
    uint32_t mask = (uint32_t(1) << shift) - 1;
    uint32_t band = static_cast<uint32_t>(int32_t(index)) & mask; // -1 is the last band
    return static_cast<Fixed>(static_cast<int64_t>(width) * band);
}

Rect TextureSourceRect(const Texture* texture, int16_t a, int16_t b) {
    if ((texture->spansCells & kTextureSpansCells) == 0 || texture->bitmap == nullptr)
        return texture->sourceRect;
    Rect clip = texture->bitmap->clipRect;
    Rect band = clip;
    int16_t h = texture->horizontalShift;
    if (h > 0 && h < 32) {
        Fixed width = BandWidth(FixedSub(clip.right, clip.left), h);
        band.left = BandOffset(width, h, a); // bitmaps' clip rectangles start at 0
        band.right = FixedAdd(band.left, width);
    }
    int16_t v = texture->verticalShift;
    if (v > 0 && v < 32) {
        Fixed height = BandWidth(FixedSub(clip.bottom, clip.top), v);
        band.bottom = FixedSub(clip.bottom, BandOffset(height, v, b));
        band.top = FixedSub(band.bottom, height);
    }
    return band;
}
