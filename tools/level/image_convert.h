// quarvelin-level pcx2png and png2pcx: images through the program's own PCX reader and the
// project's PCX writer, so an author sees an image as the program reads it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// An 8-bit image is drawn through its own palette, or the palette of paletteFile when one is
// named; value 0 of a see-through image (corners all one colour) is written transparent.
int RunPcxToPng(const std::string& in, const std::string& out, const std::string& paletteFile,
                FILE* err);

// With a palette file: one plane of the nearest palette colours, with that file's palette;
// without: three planes of the image's own colours. With transparentCorner, pixels that are
// more transparent than opaque and the four corners take the see-through value, and no other
// pixel does. With exact, a colour the palette does not hold refuses the image, each such
// colour named with its pixels; without, the pixels moved to a nearest colour are counted.
// What was written is said on err.
struct PngToPcxRequest {
    std::string in;
    std::string out;
    std::string palette; // "" for three planes
    bool transparentCorner = false;
    bool exact = false;
};
int RunPngToPcx(const PngToPcxRequest& request, FILE* err);

// Shared with the layout commands.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
// The message after the tool's name on err; 1.
int Fail(FILE* err, const std::string& message);
// Why the program would refuse these bytes, or "" when it reads them.
std::string PcxRefusal(const std::vector<uint8_t>& bytes);
// The palette a PCX file carries at its end, in file order: 256 red, green, blue triples.
constexpr int kFilePaletteBytes = 768;
bool FilePalette(const std::vector<uint8_t>& bytes, std::array<uint8_t, kFilePaletteBytes>* out);
