// Each ramp runs through three colours, dark, middle and light, so that shaded materials keep
// their hue in the shadows.
#include "level_palette.h"

namespace {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct RampColours {
    Rgb dark;
    Rgb middle;
    Rgb light;
};

// In the order of Ramp.
constexpr RampColours kRamps[kRampCount] = {
    {{40, 10, 6}, {150, 56, 36}, {236, 168, 132}},     // brick
    {{24, 26, 34}, {112, 116, 128}, {220, 224, 230}},  // stone
    {{34, 18, 6}, {128, 80, 36}, {232, 184, 120}},     // wood
    {{10, 36, 8}, {64, 140, 40}, {196, 240, 120}},     // grass
    {{30, 18, 8}, {118, 84, 50}, {222, 196, 150}},     // earth and sand
    {{4, 16, 52}, {30, 90, 170}, {170, 226, 255}},     // water
    {{40, 70, 150}, {110, 160, 230}, {236, 246, 255}}, // sky
    {{4, 26, 10}, {30, 96, 36}, {130, 200, 80}},       // leaves
    {{80, 8, 0}, {236, 100, 10}, {255, 250, 190}},     // flame
    {{20, 50, 60}, {110, 180, 200}, {230, 255, 255}},  // glass
    {{50, 34, 0}, {190, 146, 30}, {255, 240, 150}},    // gold
    {{40, 6, 30}, {150, 30, 80}, {250, 170, 190}},     // cloth
    {{60, 0, 0}, {210, 40, 30}, {255, 200, 170}},      // balls
    {{24, 10, 50}, {110, 70, 180}, {220, 200, 255}},   // violet
    {{22, 16, 12}, {88, 68, 52}, {170, 150, 130}},     // bark
};

Rgb Mix(Rgb from, Rgb to, int step, int steps) {
    return {from.red + (to.red - from.red) * step / steps,
            from.green + (to.green - from.green) * step / steps,
            from.blue + (to.blue - from.blue) * step / steps};
}

Rgb RampColour(const RampColours& ramp, int step) {
    constexpr int kHalf = kRampSteps / 2;
    if (step < kHalf) {
        return Mix(ramp.dark, ramp.middle, step, kHalf);
    }
    return Mix(ramp.middle, ramp.light, step - kHalf, kRampSteps - 1 - kHalf);
}

Rgb ColourOfValue(int value) {
    if (value < kGreyLevels) {
        const int grey = value * 17;
        return {grey, grey, grey};
    }
    const int k = value - kGreyLevels;
    return RampColour(kRamps[k / kRampSteps], k % kRampSteps);
}

} // namespace

FilePaletteBytes LevelPalette() {
    FilePaletteBytes bytes{};
    for (int value = 0; value < 256; ++value) {
        const Rgb c = ColourOfValue(value);
        SetStoredColour(bytes, static_cast<uint8_t>(value), c.red, c.green, c.blue);
    }
    return bytes;
}
