// Builds the start-up palette: the colours are chosen by stored value and then written at
// the file index the reader turns into that value.
#include "system_palette.h"

namespace {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kRampLength = 8;

// The dark and light ends of the three ramps that follow the cube.
constexpr Rgb kRampEnds[3][2] = {
    {{48, 24, 8}, {232, 176, 112}},  // earth
    {{16, 40, 96}, {200, 232, 255}}, // sky
    {{8, 48, 16}, {160, 232, 104}},  // foliage
};

Rgb Mix(Rgb dark, Rgb light, int step, int steps) {
    return {dark.red + (light.red - dark.red) * step / steps,
            dark.green + (light.green - dark.green) * step / steps,
            dark.blue + (light.blue - dark.blue) * step / steps};
}

Rgb ColourOfValue(int value) {
    if (value < kGreyLevels) {
        const int grey = value * 17;
        return {grey, grey, grey};
    }
    const int cubeEnd = kCubeFirstValue + kCubeLevels * kCubeLevels * kCubeLevels;
    if (value < cubeEnd) {
        const int k = value - kCubeFirstValue;
        return {k / 36 * kCubeStep, k / 6 % 6 * kCubeStep, k % 6 * kCubeStep};
    }
    const int ramp = (value - cubeEnd) / kRampLength;
    const int step = (value - cubeEnd) % kRampLength;
    return Mix(kRampEnds[ramp][0], kRampEnds[ramp][1], step, kRampLength - 1);
}

} // namespace

void SetStoredColour(FilePaletteBytes& bytes, uint8_t storedValue, int red, int green, int blue) {
    const int at = FileIndexOf(storedValue) * 3;
    bytes[at] = static_cast<uint8_t>(red);
    bytes[at + 1] = static_cast<uint8_t>(green);
    bytes[at + 2] = static_cast<uint8_t>(blue);
}

FilePaletteBytes SystemPalette() {
    FilePaletteBytes bytes{};
    for (int value = 0; value < 256; ++value) {
        const Rgb c = ColourOfValue(value);
        SetStoredColour(bytes, static_cast<uint8_t>(value), c.red, c.green, c.blue);
    }
    return bytes;
}
