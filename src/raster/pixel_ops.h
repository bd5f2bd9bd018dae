// The pixel operations of the trapezoid fillers and the aligned blits, and the span loop
// those two share; the general quad samples in perspective in a loop of its own. A span
// reads texel t under u (16.16, stepping by du), maps it through the shade row and writes one
// target pixel per step. Spans arrive clipped: the loop trusts its count and never checks a
// position.
#pragma once

#include <cstddef>
#include <cstdint>

// Each 5-bit channel halved, quartered or lightened in place; the masks keep a channel's
// shifted-out bit from landing in its neighbour.
inline uint16_t HalfColour(uint16_t x) {
    return static_cast<uint16_t>((x >> 1) & 0x3def);
}
inline uint16_t QuarterColour(uint16_t x) {
    return static_cast<uint16_t>((x >> 2) & 0x1ce7);
}
// ORs each channel with its own low four bits doubled.
inline uint16_t LightenColour(uint16_t x) {
    return static_cast<uint16_t>(x | ((x & 0x3def) << 1));
}

struct CopyTexel {
    static uint16_t Apply(uint16_t, uint8_t t, const uint16_t* colours) { return colours[t]; }
};
struct BlendTexel {
    // Two halves never carry from one channel into the next.
    static uint16_t Apply(uint16_t d, uint8_t t, const uint16_t* colours) {
        return static_cast<uint16_t>(HalfColour(colours[t]) + HalfColour(d));
    }
};
// The darkening and lightening operations change the target from its own value; the texel
// only matters to their transparent forms.
struct HalveTarget {
    static uint16_t Apply(uint16_t d, uint8_t, const uint16_t*) { return HalfColour(d); }
};
struct QuarterTarget {
    static uint16_t Apply(uint16_t d, uint8_t, const uint16_t*) { return QuarterColour(d); }
};
struct LightenTarget {
    static uint16_t Apply(uint16_t d, uint8_t, const uint16_t*) { return LightenColour(d); }
};

// An operation drawn opaque (every pixel) or transparent (texel 0 leaves the target alone).
template <class Operation, bool kTransparent> struct PixelOp {
    static void Draw(uint16_t* d, uint8_t t, const uint16_t* colours) {
        if (kTransparent && t == 0)
            return;
        *d = Operation::Apply(*d, t, colours);
    }
};

// n pixels from d, stride pixels apart, sampling source[u >> 16]. The operations that do not
// need the texel let the compiler drop its load.
template <class Pixel>
void DrawTexelSpan(uint16_t* d, ptrdiff_t stride, const uint8_t* source, int32_t u, int32_t du,
                   int32_t n, const uint16_t* colours) {
    // Stepped unsigned: u and du are never negative, and the step after the last sample may
    // pass 2^31 for a source near 32,768 texels wide.
    auto at = static_cast<uint32_t>(u);
    const auto step = static_cast<uint32_t>(du);
    for (; n > 0; --n) {
        Pixel::Draw(d, source[at >> 16], colours);
        d += stride;
        at += step;
    }
}
