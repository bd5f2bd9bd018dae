// PNG reading and writing through libpng's whole-image interface, and bitmaps turned into
// 8-bit colour rows.
#include "png/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace {

void ColourToRgb(uint16_t colour, uint8_t* out) {
    out[0] = ExpandColourChannel(colour >> 10);
    out[1] = ExpandColourChannel(colour >> 5);
    out[2] = ExpandColourChannel(colour);
}

} // namespace

bool WritePngFile(const std::string& path, const RgbImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height * image.channels) {
        *error = "no picture to write";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        *error = "cannot write " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// True when the file opens with the eight bytes every PNG file starts with.
bool HasPngSignature(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return true; // the reader says why it cannot be opened
    png_byte signature[8] = {};
    const size_t read = std::fread(signature, 1, sizeof signature, file);
    std::fclose(file);
    return read == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0;
}

bool ReadPngFile(const std::string& path, RgbImage* image, std::string* error, int64_t maxPixels,
                 bool* tooLarge) {
    if (tooLarge != nullptr)
        *tooLarge = false;
    if (!HasPngSignature(path)) {
        *error = "cannot read " + path + ": it is not a PNG file";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    if (int64_t{png.width} * png.height > maxPixels) {
        *error = path + " is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                 " pixels: more than the " + std::to_string(maxPixels) + " pixels read at most";
        if (tooLarge != nullptr)
            *tooLarge = true;
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    RgbImage read;
    read.width = static_cast<int>(png.width);
    read.height = static_cast<int>(png.height);
    read.channels = 4;
    read.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, read.pixels.data(), 0, nullptr)) {
        *error = "cannot read " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    *image = std::move(read);
    return true;
}

RgbImage BitmapToRgb(const Bitmap* bitmap, const PaletteTable* palette, int scale, bool withAlpha) {
    RgbImage image;
    if (bitmap == nullptr || bitmap->pixels == nullptr || scale < 1 ||
        (bitmap->depth == 8 && palette == nullptr))
        return image;
    const int width = BitmapWidth(bitmap);
    const int height = BitmapHeight(bitmap);
    const bool keyed = withAlpha && (bitmap->renderFlags & OPEQUE) == 0;
    image.width = width * scale;
    image.height = height * scale;
    image.channels = withAlpha ? 4 : 3;
    image.pixels.resize(size_t(image.width) * image.height * image.channels);
    const uint8_t* row = BitmapPixels(bitmap);
    uint8_t* out = image.pixels.data();
    const size_t outRow = size_t(image.width) * image.channels;
    for (int y = 0; y < height; ++y, row += bitmap->rowBytes) {
        uint8_t* line = out;
        for (int x = 0; x < width; ++x) {
            uint16_t value = 0;
            uint16_t colour = 0;
            if (bitmap->depth == 16) {
                std::memcpy(&value, row + 2 * x, 2);
                colour = value;
            } else {
                value = row[x];
                colour = palette->colours[value];
            }
            uint8_t pixel[4];
            ColourToRgb(colour, pixel);
            pixel[3] = keyed && value == 0 ? 0 : 255;
            for (int k = 0; k < scale; ++k, line += image.channels)
                std::memcpy(line, pixel, image.channels);
        }
        // The other rows of a scaled pixel repeat the first.
        for (int k = 1; k < scale; ++k)
            std::memcpy(out + k * outRow, out, outRow);
        out += scale * outRow;
    }
    return image;
}
