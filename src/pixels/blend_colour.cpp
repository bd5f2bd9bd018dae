// Channel-wise blending of 15-bit colours; the shade table and the rasteriser's blend
// modes build on it.
#include "pixels/blend_colour.h"

namespace {

int32_t BlendChannel(int32_t from, int32_t to, int32_t amount) {
    return from + (((to - from) * amount) >> 8);
}

} // namespace

uint16_t BlendColour(uint16_t a, uint16_t b, int32_t amount) {
    int32_t red = BlendChannel((a >> 10) & 31, (b >> 10) & 31, amount);
    int32_t green = BlendChannel((a >> 5) & 31, (b >> 5) & 31, amount);
    int32_t blue = BlendChannel(a & 31, b & 31, amount);
    return static_cast<uint16_t>(((red * 32) + green) * 32 + blue);
}
