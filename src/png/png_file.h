// PNG files for the program's pictures and the level-author tool: 8-bit RGB or RGBA images
// read and written whole, and the exact conversion of the program's 15-bit colours, each
// 5-bit channel c becoming (c << 3) | (c >> 2), so white is 255 and black 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pixels/palette_table.h"
#include "resource_files/bitmap.h"

struct RgbImage {
    int width = 0;
    int height = 0;
    int channels = 3; // 3: red, green, blue; 4: with alpha
    std::vector<uint8_t> pixels;
};

constexpr uint8_t ExpandColourChannel(uint16_t fiveBits) {
    return static_cast<uint8_t>(((fiveBits & 31) << 3) | ((fiveBits & 31) >> 2));
}

// False, with the reason in *error, when the file cannot be written.
bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error);
// Any PNG, converted to 8-bit RGBA; false, with the reason in *error, when it cannot be read
// or holds more than maxPixels pixels (checked before any pixel is decoded, so a small file
// that claims a huge picture takes no memory).
constexpr int64_t kMaxPngPixels = int64_t{1} << 26;
// tooLarge, when given, tells whether the size was what refused it.
bool ReadPngFile(const std::string& path, RgbImage* image, std::string* error,
                 int64_t maxPixels = kMaxPngPixels, bool* tooLarge = nullptr);

// The bitmap as the program would show it, each pixel a scale x scale block: a 16-bit
// bitmap's colours as they are; an 8-bit bitmap's values through the palette. With
// withAlpha, value 0 of a bitmap that is not OPEQUE is fully transparent.
RgbImage BitmapToRgb(const Bitmap* bitmap, const PaletteTable* palette, int scale, bool withAlpha);
