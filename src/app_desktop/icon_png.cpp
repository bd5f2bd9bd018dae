// Writes the colour icon as a PNG file for the desktop. A size that is a whole multiple of
// 32 enlarges the window's 32 x 32 icon with each pixel a square block, so the drawing stays
// crisp; another size is drawn from the icon's design at that size.
//   quarvelin_icon_png <output.png> <size>   size: 16 to 512
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/resources/icon_images.h"
#include "png/png_file.h"

namespace {

// The icon's 0xAARRGGBB pixels as an RGBA image, each a scale x scale block.
RgbImage IconImage(const uint32_t* argb, int width, int height, int scale) {
    RgbImage image;
    image.width = width * scale;
    image.height = height * scale;
    image.channels = 4;
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = argb[(y / scale) * width + x / scale];
            image.pixels.push_back(static_cast<uint8_t>(p >> 16));
            image.pixels.push_back(static_cast<uint8_t>(p >> 8));
            image.pixels.push_back(static_cast<uint8_t>(p));
            image.pixels.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> <size>\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "size must be 16 to 512\n");
        return 2;
    }
    const RgbImage image =
        size % kIconSize == 0
            ? IconImage(kColourIconPixels.data(), kIconSize, kIconSize, size / kIconSize)
            : IconImage(DrawColourIcon(size).data(), size, size, 1);
    std::string error;
    if (!WritePngFile(argv[1], image, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
