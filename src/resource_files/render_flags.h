// The render-mode bits a bitmap carries. OPEQUE draws every pixel, TRANSPARENT skips the
// value 0; the remaining bits choose the rasteriser's fill mode. The spellings are the
// definition language's own keywords.
#pragma once

#include <cstdint>

enum RenderFlags : uint16_t {
    OPEQUE = 1,
    TRANSPARENT = 2,
    BLEND = 16,
    DARKEN = 32,
    LIGHTEN = 64,
    DISOLVE = 128,
    FLIPH = 256,
    FLIPV = 512,
    DITR = 1024,
    AUTOTRANS = 2048,
};

constexpr uint16_t kOpaqueOrTransparent = OPEQUE | TRANSPARENT;

// Flags 0 mean "the bitmap's own"; flags naming neither OPEQUE nor TRANSPARENT borrow those
// two bits from the bitmap.
constexpr uint16_t MergeRenderFlags(uint16_t own, uint16_t requested) {
    if (requested == 0)
        return own;
    if ((requested & kOpaqueOrTransparent) == 0)
        requested |= own & kOpaqueOrTransparent;
    return requested;
}
