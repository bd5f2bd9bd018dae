// Writes the seed files for the whole-level fuzz target into one directory. Each seed is a
// level cut into pieces at "--QVFILE--": the start level's text, the file it inserts, a
// layout sheet, a texture image, a palette, and three bytes of mouse input.
// Usage: make_level_seeds <directory>
#include <cstdio>
#include <string>
#include <vector>

#include "pcx/pcx_writer.h"

namespace {

const std::string kCut = "--QVFILE--";

const char* const kLevel =
    "// A small level: a palette, two textures, the file with the cube types, the camera\n"
    "// and a layout sheet.\n"
    "NEWPALETTE { FILENAME Fuzz:Palette\n"
    "}\n"
    "DEFINE {\n"
    "    VALUE Ten 10\n"
    "    STRING Where \"Fuzz:\"\n"
    "}\n"
    "NEWBITMAP Sheet {\n"
    "    FILENAME Where + \"Texture\", REMAPCOLORS\n"
    "    RENDERMODE TRANSPARENT | FLIPH\n"
    "    PALLETEINDEX 256 * 9\n"
    "}\n"
    "NEWTEXTURE Brick {\n"
    "    BITMAP Sheet\n"
    "    SCALEH 2\n"
    "    SCALEV 2\n"
    "}\n"
    "NEWTEXTURE Glass {\n"
    "    FILENAME Fuzz:Texture, 1\n"
    "    RENDERMODE BLEND | TRANSPARENT\n"
    "    COLOR16\n"
    "}\n"
    "INSERTDEFINITIONFILE Fuzz:Inner\n"
    "NEWCAMERA {\n"
    "    BACKDROPTEXTURE Glass\n"
    "    SCALEZ 4\n"
    "    SCALEY 2\n"
    "}\n"
    "NEWWORLDLAYOUT { FILENAME Fuzz:Layout\n"
    "}\n"
    "BREAK PRINT {\n"
    "    STRING \"Loaded \" VALUE Ten * (2 + 1)\n"
    "    WAITCLICK\n"
    "}\n";

const char* const kInner = "NEWCUBETYPE Wall {\n"
                           "    CUBESIDE Brick, BACK\n"
                           "    CUBESIDE Brick, TOP\n"
                           "    CUBESIDE Glass, RIGHT\n"
                           "    CUBESIDE Brick, BOTTOM\n"
                           "    CUBESIDE Glass, LEFT\n"
                           "    CUBESIDE Brick, FRONT\n"
                           "    RENDERMODE OPEQUE\n"
                           "}\n"
                           "NEWCUBETYPE Post {\n"
                           "    SPRITE Glass, VERTICAL\n"
                           "    RENDERMODE TRANSPARENT\n"
                           "}\n"
                           "INSERTDEFINITIONFILE Fuzz:Inner\n";

// Actors of every move type: a statue, a walker on a ledge with a chain of followers behind
// it, and bouncers in an open room. Types are numbered from 0, so code 128 + n starts an
// actor of type n.
const char* const kActorLevel = "NEWTEXTURE Brick {\n"
                                "    FILENAME Fuzz:Texture\n"
                                "}\n"
                                "NEWCUBETYPE Wall {\n"
                                "    CUBESIDE Brick, BACK\n"
                                "    CUBESIDE Brick, TOP\n"
                                "    CUBESIDE Brick, FRONT\n"
                                "}\n"
                                "NEWACTORTYPE Statue {\n"
                                "    TXTR Brick\n"
                                "    SCALE 100\n"
                                "    MOVETYPE STATIC\n"
                                "}\n"
                                "NEWACTORTYPE Walker {\n"
                                "    TXTR Brick\n"
                                "    SCALE 160\n"
                                "    MOVETYPE FOLLOWEDGE\n"
                                "}\n"
                                "NEWACTORTYPE Bouncer {\n"
                                "    TXTR Brick\n"
                                "    SCALE 90\n"
                                "    MOVETYPE PINGPONG\n"
                                "}\n"
                                "NEWACTORTYPE Tail {\n"
                                "    TXTR Brick\n"
                                "    SCALE 60\n"
                                "    MOVETYPE FOLLOWER\n"
                                "}\n"
                                "NEWWORLDLAYOUT { FILENAME Fuzz:Layout\n"
                                "}\n";

// The same text with every line ended as on Windows.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::vector<uint8_t> Ramp(size_t count, int step) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * step);
    return bytes;
}

// File index 255 - v is stored as value v: the cube code.
uint8_t Code(int code) {
    return static_cast<uint8_t>(255 - code);
}

// Two framed tiles of 4 x 4 cells side by side: a floor of walls, then a post and a wall.
std::vector<uint8_t> LayoutSheet() {
    const int w = 4, d = 4, tiles = 2;
    const int width = tiles * (w + 2), height = d + 2;
    std::vector<uint8_t> pixels(width * height, Code(0));
    for (int t = 0; t < tiles; ++t) {
        const int left = t * (w + 2);
        for (int x = 1; x <= w; ++x)
            pixels[left + x] = Code(9); // the frame's top row gives the width
        for (int y = 1; y <= d; ++y) {
            pixels[y * width + left] = Code(9); // its left column gives the depth
            for (int x = 1; x <= w; ++x)
                pixels[y * width + left + x] = Code(t == 0 ? 1 : (x == y ? 2 : 0));
        }
    }
    return EncodePcx8(width, height, pixels.data(), Ramp(768, 3).data());
}

// Three framed slices of 8 x 8 cells: a floor of walls, a ledge along row 3 with the start
// cell, a statue and bouncers, then the walker on the ledge with four followers behind it.
std::vector<uint8_t> ActorSheet() {
    const int w = 8, d = 8, tiles = 3;
    const int width = tiles * (w + 2), height = d + 2;
    std::vector<uint8_t> pixels(width * height, Code(0));
    auto cell = [&](int tile, int x, int z) -> uint8_t& {
        return pixels[(z + 1) * width + tile * (w + 2) + x + 1];
    };
    for (int t = 0; t < tiles; ++t) {
        const int left = t * (w + 2);
        for (int x = 1; x <= w; ++x)
            pixels[left + x] = Code(9);
        for (int y = 1; y <= d; ++y)
            pixels[y * width + left] = Code(9);
    }
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x)
            cell(0, x, z) = Code(1);
    for (int x = 1; x < w - 1; ++x)
        cell(1, x, 3) = Code(1);
    cell(1, 0, 0) = Code(1);
    cell(1, 6, 6) = Code(128);
    cell(1, 2, 6) = Code(130);
    cell(1, 4, 7) = Code(130);
    cell(2, 1, 3) = Code(129);
    for (int x = 2; x < 6; ++x)
        cell(2, x, 3) = Code(131);
    return EncodePcx8(width, height, pixels.data(), Ramp(768, 3).data());
}

std::vector<uint8_t> TextureImage() {
    const std::vector<uint8_t> pixels = Ramp(16 * 16, 13);
    return EncodePcx8(16, 16, pixels.data(), Ramp(768, 5).data());
}

std::vector<uint8_t> PaletteImage() {
    const uint8_t pixels[2] = {0, 1};
    return EncodePcx8(2, 1, pixels, Ramp(768, 11).data());
}

std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool Write(const std::string& directory, const char* name, const std::string& seed) {
    FILE* file = std::fopen((directory + "/" + name).c_str(), "wb");
    bool written = file != nullptr && std::fwrite(seed.data(), 1, seed.size(), file) == seed.size();
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    if (!written)
        std::fprintf(stderr, "make_level_seeds: cannot write %s/%s\n", directory.c_str(), name);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_level_seeds <directory>\n");
        return 2;
    }
    const std::string directory = argv[1];
    const std::string images = kCut + Bytes(LayoutSheet()) + kCut + Bytes(TextureImage()) + kCut +
                               Bytes(PaletteImage()) + kCut + "\x40\x30\x01";
    const std::string greeting = "PRINT {\r\n    STRING \"Welcome\"\r\n    WAITCLICK\r\n}\r\n";
    const std::string flying =
        "NEWCAMERA {\r\n    SCALEZ 8\r\n}\r\n" + kCut + kCut + kCut + kCut + kCut + "\xF0\x10\x00";
    bool ok = Write(directory, "level_lf.lvl", kLevel + kCut + kInner + images);
    ok = Write(directory, "level_crlf.lvl", WithCrLf(kLevel) + kCut + WithCrLf(kInner) + images) &&
         ok;
    ok = Write(directory, "greeting.lvl", greeting) && ok;
    ok = Write(directory, "default_world.lvl", flying) && ok;
    const std::string actors = kActorLevel + kCut + kCut + Bytes(ActorSheet()) + kCut +
                               Bytes(TextureImage()) + kCut + kCut + "\x90\x70\x00";
    ok = Write(directory, "actors.lvl", actors) && ok;
    return ok ? 0 : 1;
}
