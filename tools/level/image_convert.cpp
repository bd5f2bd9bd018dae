// The PCX side of both conversions is the engine's: ReadPcxImageBytes reads what the program
// would read (corner transparency included), and a written file is read back by it before
// it is kept, so a file the program would refuse is never written.
#include "image_convert.h"
#include "shell/engine_context.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "png/png_file.h"
#include "resource_files/bitmap.h"
#include "resource_files/pcx_header.h"
#include "resource_files/pcx_reader.h"
#include "resource_files/pcx_stream.h"

namespace {

constexpr int kFilePaletteBytes = 768;
// File index 255 is stored value 0, the see-through value.
constexpr uint8_t kSeeThroughIndex = 255;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

int Fail(FILE* err, const std::string& message) {
    std::fprintf(err, "quarvelin-level: %s\n", message.c_str());
    return 1;
}

// Why the program would refuse these bytes, or "" when it reads them.
std::string PcxRefusal(const std::vector<uint8_t>& bytes) {
    PcxStream stream;
    PcxStreamFromBytes(&stream, bytes.data(), bytes.size());
    PcxHeader header;
    PcxShape shape;
    if (!ReadPcxHeader(&stream, &header))
        return "it ends inside its 128-byte header";
    const char* refusal = PcxShapeRefusal(&header, &shape);
    return refusal != nullptr ? refusal : "";
}

// The palette a PCX file carries at its end, in file order: 256 red, green, blue triples.
bool FilePalette(const std::vector<uint8_t>& bytes, std::array<uint8_t, kFilePaletteBytes>* out) {
    if (bytes.size() < size_t{kPcxHeaderBytes} + kFilePaletteBytes || bytes[0] != kPcxManufacturer)
        return false;
    std::copy(bytes.end() - kFilePaletteBytes, bytes.end(), out->begin());
    return true;
}

struct Nearest {
    int index = 0;
    bool tied = false; // another value but 0 has the same colour
    int other = 0;     // the first such file index
};

// The nearest palette colour. Where several values have it, the lowest is taken, so that a
// sheet of small cube codes comes back with its codes; the see-through value 0 only where no
// other value has the colour (file indices count down from value 255).
Nearest NearestIndex(const uint8_t* rgb, const std::array<uint8_t, kFilePaletteBytes>& palette,
                     bool skipSeeThrough) {
    Nearest nearest;
    int32_t bestDistance = INT32_MAX;
    for (int step = 0; step < 256; ++step) {
        const int i = step == 255 ? kSeeThroughIndex : kSeeThroughIndex - 1 - step;
        if (skipSeeThrough && i == kSeeThroughIndex)
            continue;
        const int32_t dr = rgb[0] - palette[3 * i];
        const int32_t dg = rgb[1] - palette[3 * i + 1];
        const int32_t db = rgb[2] - palette[3 * i + 2];
        const int32_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            nearest = Nearest{i, false, 0};
        } else if (distance == bestDistance && i != kSeeThroughIndex && !nearest.tied) {
            nearest.tied = true;
            nearest.other = i;
        }
    }
    return nearest;
}

bool IsCorner(const RgbImage& image, int x, int y) {
    return (x == 0 || x == image.width - 1) && (y == 0 || y == image.height - 1);
}

bool SeeThroughPixel(const RgbImage& image, int x, int y, bool transparentCorner) {
    const uint8_t alpha = image.pixels[(size_t(y) * image.width + x) * 4 + 3];
    return transparentCorner && (alpha < 128 || IsCorner(image, x, y));
}

// Pixels whose colour more than one palette value shows, and the first of them.
struct Ties {
    int64_t pixels = 0;
    int x = 0, y = 0;
    int written = 0, other = 0; // stored values
};

std::vector<uint8_t> EncodeIndexed(const RgbImage& image,
                                   const std::array<uint8_t, kFilePaletteBytes>& palette,
                                   bool transparentCorner, Ties* ties) {
    std::vector<uint8_t> indices(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t at = size_t(y) * image.width + x;
            if (SeeThroughPixel(image, x, y, transparentCorner)) {
                indices[at] = kSeeThroughIndex;
                continue;
            }
            const Nearest nearest = NearestIndex(&image.pixels[at * 4], palette, transparentCorner);
            indices[at] = static_cast<uint8_t>(nearest.index);
            if (nearest.tied && ties->pixels++ == 0)
                *ties = Ties{1, x, y, 255 - nearest.index, 255 - nearest.other};
        }
    }
    return EncodePcx8(image.width, image.height, indices.data(), palette.data());
}

// A 16-bit bitmap sees colour 0 as the see-through value, so opaque black is lifted to the
// darkest blue the program keeps.
std::vector<uint8_t> EncodeColours(const RgbImage& image, bool transparentCorner) {
    std::vector<uint8_t> rgb(size_t(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t at = size_t(y) * image.width + x;
            uint8_t* out = &rgb[at * 3];
            const uint8_t* in = &image.pixels[at * 4];
            if (SeeThroughPixel(image, x, y, transparentCorner)) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            if (transparentCorner && (in[0] | in[1] | in[2]) < 8)
                out[2] = 8;
        }
    }
    return EncodePcx24(image.width, image.height, rgb.data());
}

} // namespace

int RunPcxToPng(const std::string& in, const std::string& out, const std::string& paletteFile,
                FILE* err) {
    const ScopedEngineContext engine; // the reader and the bitmaps need an arena
    InitMemory();
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(in, &bytes))
        return Fail(err, "cannot read " + in);
    const std::string refusal = PcxRefusal(bytes);
    if (!refusal.empty())
        return Fail(err, in + ": PCX file refused: " + refusal);
    Bitmap* bitmap = ReadPcxImageBytes(bytes.data(), bytes.size());
    if (bitmap == nullptr)
        return Fail(err, in + ": the image does not fit the arena");
    PaletteTable* palette = nullptr;
    if (bitmap->depth == 8) {
        std::vector<uint8_t> paletteBytes;
        const std::string& source = paletteFile.empty() ? in : paletteFile;
        if (!paletteFile.empty() && !ReadWholeFile(paletteFile, &paletteBytes))
            return Fail(err, "cannot read " + paletteFile);
        const std::vector<uint8_t>& from = paletteFile.empty() ? bytes : paletteBytes;
        palette = ReadPcxPaletteBytes(from.data(), from.size());
        if (palette == nullptr)
            return Fail(err, source + ": no 256-colour palette at the end of the file");
    }
    std::string error;
    if (!WritePngFile(out, BitmapToRgb(bitmap, palette, 1, true), &error))
        return Fail(err, error);
    return 0;
}

int RunPngToPcx(const std::string& in, const std::string& out, const std::string& paletteFile,
                bool transparentCorner, FILE* err) {
    const ScopedEngineContext engine; // the reader and the bitmaps need an arena
    InitMemory();
    RgbImage image;
    std::string error;
    // No image larger than the arena can become a bitmap, whatever its format.
    if (!ReadPngFile(in, &image, &error, kManagedBytes))
        return Fail(err, error + " (the program reads no image larger than its arena)");
    std::vector<uint8_t> bytes;
    if (paletteFile.empty()) {
        bytes = EncodeColours(image, transparentCorner);
    } else {
        std::vector<uint8_t> paletteBytes;
        std::array<uint8_t, kFilePaletteBytes> palette;
        if (!ReadWholeFile(paletteFile, &paletteBytes))
            return Fail(err, "cannot read " + paletteFile);
        if (!FilePalette(paletteBytes, &palette))
            return Fail(err, paletteFile + ": no 256-colour palette at the end of the file");
        Ties ties;
        bytes = EncodeIndexed(image, palette, transparentCorner, &ties);
        if (ties.pixels != 0)
            std::fprintf(err,
                         "quarvelin-level: warning: %lld pixels have a colour that more than one "
                         "palette value shows (the first, at %d, %d, values %d and %d): value "
                         "%d is written\n",
                         static_cast<long long>(ties.pixels), ties.x, ties.y, ties.written,
                         ties.other, ties.written);
    }
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    if (bytes.empty())
        return Fail(err, in + " is " + size +
                             " pixels: too large for a PCX file (at most 65,535 "
                             "pixels across and down)");
    const std::string refusal = PcxRefusal(bytes);
    if (!refusal.empty())
        return Fail(err,
                    in + " is " + size + " pixels: the program would refuse it (" + refusal + ")");
    if (!WritePcxFile(out, bytes))
        return Fail(err, "cannot write " + out);
    return 0;
}
