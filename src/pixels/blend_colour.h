// Blending of two 15-bit colours (red in bits 10-14, green 5-9, blue 0-4), channel by
// channel, by an amount out of 256.
#pragma once

#include <cstdint>

// Amount 0 gives a, 256 gives b. Each channel moves by ((cb - ca) * amount) >> 8 with an
// arithmetic shift, so partial steps round toward minus infinity.
uint16_t BlendColour(uint16_t a, uint16_t b, int32_t amount);
