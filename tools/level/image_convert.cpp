// The PCX side of both conversions is the engine's: ReadPcxImageBytes reads what the program
// would read (corner transparency included), and a written file is read back by it before
// it is kept, so a file the program would refuse is never written.
#include "image_convert.h"
#include "shell/engine_context.h"

#include <algorithm>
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

// File index 255 is stored value 0, the see-through value.
constexpr uint8_t kSeeThroughIndex = 255;

// Whether the pixel is the palette colour as the program shows it: 5 bits a channel, as
// pcx2png writes them.
bool ShownAs(const uint8_t* rgb, const uint8_t* paletteColour) {
    for (int channel = 0; channel < 3; ++channel) {
        if (rgb[channel] != ExpandColourChannel(paletteColour[channel] >> 3))
            return false;
    }
    return true;
}

struct Nearest {
    int index = 0;
    bool exact = false; // the palette holds the colour itself
    bool tied = false;  // another value but 0 has the same colour
    int other = 0;      // the first such file index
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
            nearest = Nearest{i, distance == 0 || ShownAs(rgb, &palette[3 * i]), false, 0};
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

// A colour the palette does not hold: how many pixels have it, the first of them, and the
// stored value of its nearest colour.
struct MovedColour {
    uint32_t rgb = 0;
    int64_t pixels = 0;
    int x = 0, y = 0;
    int value = 0;
};

struct Encoding {
    std::vector<uint8_t> bytes;
    Ties ties;
    std::vector<MovedColour> moved; // in the order first met
    int64_t movedPixels = 0;
};

void NoteMoved(Encoding* encoding, const uint8_t* rgb, int x, int y, int index) {
    const uint32_t colour = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    ++encoding->movedPixels;
    for (MovedColour& moved : encoding->moved) {
        if (moved.rgb == colour) {
            ++moved.pixels;
            return;
        }
    }
    encoding->moved.push_back(MovedColour{colour, 1, x, y, 255 - index});
}

Encoding EncodeIndexed(const RgbImage& image, const std::array<uint8_t, kFilePaletteBytes>& palette,
                       bool transparentCorner) {
    Encoding encoding;
    std::vector<uint8_t> indices(size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t at = size_t(y) * image.width + x;
            if (SeeThroughPixel(image, x, y, transparentCorner)) {
                indices[at] = kSeeThroughIndex;
                continue;
            }
            const uint8_t* rgb = &image.pixels[at * 4];
            const Nearest nearest = NearestIndex(rgb, palette, transparentCorner);
            indices[at] = static_cast<uint8_t>(nearest.index);
            if (!nearest.exact)
                NoteMoved(&encoding, rgb, x, y, nearest.index);
            if (nearest.tied && encoding.ties.pixels++ == 0)
                encoding.ties = Ties{1, x, y, 255 - nearest.index, 255 - nearest.other};
        }
    }
    encoding.bytes = EncodePcx8(image.width, image.height, indices.data(), palette.data());
    return encoding;
}

std::string RgbText(uint32_t colour) {
    return "rgb " + std::to_string(colour >> 16) + "," + std::to_string((colour >> 8) & 255) + "," +
           std::to_string(colour & 255);
}

// The colours the palette lacks, most pixels first, at most kShownColours of them.
constexpr size_t kShownColours = 8;
std::string MovedColoursText(std::vector<MovedColour> moved, bool withValues) {
    std::stable_sort(moved.begin(), moved.end(), [](const MovedColour& a, const MovedColour& b) {
        return a.pixels > b.pixels;
    });
    std::string text;
    for (size_t i = 0; i < moved.size() && i < kShownColours; ++i) {
        const MovedColour& colour = moved[i];
        text += (i == 0 ? "" : "; ") + RgbText(colour.rgb) + " in " +
                std::to_string(colour.pixels) + (colour.pixels == 1 ? " pixel" : " pixels") +
                " (the first at " + std::to_string(colour.x) + ", " + std::to_string(colour.y) +
                ")";
        if (withValues)
            text += ", now value " + std::to_string(colour.value);
    }
    if (moved.size() > kShownColours)
        text += "; and " + std::to_string(moved.size() - kShownColours) + " more colours";
    return text;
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

int RunPngToPcx(const PngToPcxRequest& request, FILE* err) {
    const ScopedEngineContext engine; // the reader and the bitmaps need an arena
    InitMemory();
    RgbImage image;
    std::string error;
    bool tooLarge = false;
    // No image larger than the arena can become a bitmap, whatever its format.
    if (!ReadPngFile(request.in, &image, &error, kManagedBytes, &tooLarge))
        return Fail(err, tooLarge ? error + " (the program reads no image larger than its arena)"
                                  : error);
    std::vector<uint8_t> bytes;
    std::string wrote;
    const std::string size = std::to_string(image.width) + " x " + std::to_string(image.height);
    if (request.palette.empty()) {
        bytes = EncodeColours(image, request.transparentCorner);
        wrote = "three planes of the image's own colours";
    } else {
        std::vector<uint8_t> paletteBytes;
        std::array<uint8_t, kFilePaletteBytes> palette;
        if (!ReadWholeFile(request.palette, &paletteBytes))
            return Fail(err, "cannot read " + request.palette);
        if (!FilePalette(paletteBytes, &palette))
            return Fail(err, request.palette + ": no 256-colour palette at the end of the file");
        const Encoding encoding = EncodeIndexed(image, palette, request.transparentCorner);
        if (request.exact && !encoding.moved.empty())
            return Fail(err, request.in + " has " + std::to_string(encoding.moved.size()) +
                                 (encoding.moved.size() == 1 ? " colour" : " colours") +
                                 " that the palette of " + request.palette +
                                 " does not hold, so nothing is written: " +
                                 MovedColoursText(encoding.moved, false));
        if (encoding.ties.pixels != 0)
            std::fprintf(err,
                         "quarvelin-level: warning: %lld pixels have a colour that more than one "
                         "palette value shows (the first, at %d, %d, values %d and %d): value "
                         "%d is written\n",
                         static_cast<long long>(encoding.ties.pixels), encoding.ties.x,
                         encoding.ties.y, encoding.ties.written, encoding.ties.other,
                         encoding.ties.written);
        if (!encoding.moved.empty())
            std::fprintf(err,
                         "quarvelin-level: warning: %lld pixel%s of %zu colour%s the palette "
                         "does not hold moved to a nearest colour (--exact refuses them): %s\n",
                         static_cast<long long>(encoding.movedPixels),
                         encoding.movedPixels == 1 ? "" : "s", encoding.moved.size(),
                         encoding.moved.size() == 1 ? "" : "s",
                         MovedColoursText(encoding.moved, true).c_str());
        bytes = encoding.bytes;
        wrote = "one plane of values in the palette of " + request.palette;
    }
    if (bytes.empty())
        return Fail(err, request.in + " is " + size +
                             " pixels: too large for a PCX file (at most 65,535 "
                             "pixels across and down)");
    const std::string refusal = PcxRefusal(bytes);
    if (!refusal.empty())
        return Fail(err, request.in + " is " + size + " pixels: the program would refuse it (" +
                             refusal + ")");
    if (!WritePcxFile(request.out, bytes))
        return Fail(err, "cannot write " + request.out);
    std::fprintf(err, "quarvelin-level: wrote %s: %s pixels, %s\n", request.out.c_str(),
                 size.c_str(), wrote.c_str());
    return 0;
}
