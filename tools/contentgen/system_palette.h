// The program's start-up palette, designed in the program's own terms: stored value v is
// file index 255 - v, and stored value 0 is the transparent value, so nothing that must
// show is ever drawn with it.
#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"

// 256 red, green, blue triples in file-index order, as a PCX file carries them.
using FilePaletteBytes = std::array<uint8_t, 768>;

// Stored values 0-15: greys from black to white in steps of 17; 16-231: a colour cube of
// six levels (0, 51, ... 255) per channel, red slowest; 232-239, 240-247, 248-255: ramps of
// earth browns, sky blues and foliage greens, dark to light.
FilePaletteBytes SystemPalette();

// Writes the colour of a stored value at the file index that the reader turns into it.
void SetStoredColour(FilePaletteBytes& bytes, uint8_t storedValue, int red, int green, int blue);

constexpr uint8_t kGreyLevels = 16;
constexpr uint8_t kCubeFirstValue = 16;

// The stored value of a colour of the cube, each channel a level from 0 to 5.
constexpr uint8_t CubeValue(int red, int green, int blue) {
    return static_cast<uint8_t>(kCubeFirstValue + red * 36 + green * 6 + blue);
}
constexpr uint8_t GreyValue(int level) {
    return static_cast<uint8_t>(level);
}
constexpr uint8_t kWhite = GreyValue(15);
constexpr uint8_t kDarkGrey = GreyValue(3);
constexpr uint8_t kMagenta = CubeValue(5, 0, 5);
constexpr uint8_t kPaleYellow = CubeValue(5, 5, 2);
