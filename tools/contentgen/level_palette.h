// The bundled level's own palette, which its definition file loads with NEWPALETTE: the 16
// greys of the start-up palette (so the greeting keeps its white ink), then fifteen ramps
// of 16 colours, one per material, each from its darkest (step 0) to its lightest (step 15).
#pragma once

#include <cstdint>

#include "system_palette.h"

enum class Ramp {
    Brick,
    Stone,
    Wood,
    Grass,
    Earth,
    Water,
    Sky,
    Leaf,
    Flame,
    Glass,
    Gold,
    Cloth,
    Ball,
    Violet,
    Bark,
};
constexpr int kRampCount = 15;
constexpr int kRampSteps = 16;

// The stored value of a step of a ramp; steps outside 0-15 are held at the ends.
constexpr uint8_t Tone(Ramp ramp, int step) {
    const int held = step < 0 ? 0 : (step > kRampSteps - 1 ? kRampSteps - 1 : step);
    return static_cast<uint8_t>(kGreyLevels + static_cast<int>(ramp) * kRampSteps + held);
}

FilePaletteBytes LevelPalette();
