/*
 * Lays out a small QUARVLIN/RSRC tree under the system's temporary directory: the bundled System
 * images, a generated brick picture and a level definition. The picture's place, Walls/Brick.PCX,
 * has to match the level's "Walls:Brick". The path handed back is the parent of QUARVLIN, and
 * RemoveContentTree takes that same path.
 */
#include "default_world_content.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "pcx/pcx_writer.h"

namespace fs = std::filesystem;

namespace {

// A 64 x 64 brick pattern in palette values 16 to 47, mortar in 8.
std::vector<uint8_t> BrickTexels() {
    std::vector<uint8_t> texels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Bricks are 16 wide and 8 high, and odd rows shift by half a brick: the upright
            // mortar is at x = 15 in row 0 but at x = 7 in row 1, since (7 + 8) % 16 is 15.
            const int row = y / 8;
            const int brickX = (x + (row % 2) * 8) % 16;
            const bool mortar = y % 8 == 7 || brickX == 15;
            texels[y * 64 + x] = mortar ? 8 : static_cast<uint8_t>(16 + (x * 7 + y * 3) % 32);
        }
    return texels;
}

} // namespace

std::string MakeDefaultWorldContent(const std::string& bundledContent) {
    // The process id separates concurrent runs, and this counter separates calls within one run.
    static int made = 0;
    const fs::path directory =
        fs::temp_directory_path() /
        ("quarvelin-default-world-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    const fs::path root = directory / "QUARVLIN" / "RSRC";
    std::error_code error;
    fs::create_directories(root / "PCX" / "Walls", error);
    fs::create_directories(root / "DEF", error);
    fs::copy(fs::path(bundledContent) / "QUARVLIN" / "RSRC" / "PCX" / "System",
             root / "PCX" / "System",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error)
        return "";
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i)
        palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> texels = BrickTexels();
    WritePcxFile((root / "PCX" / "Walls" / "Brick.PCX").string(),
                 EncodePcx8(64, 64, texels.data(), palette.data()));
    std::ofstream level(root / "DEF" / "Level01.DEF", std::ios::binary | std::ios::trunc);
    level << "// One textured cube type for the default random world.\r\n"
             "NEWTEXTURE Brick {\r\n"
             "    FILENAME \"Walls:Brick\"\r\n"
             "}\r\n"
             "NEWCUBETYPE Block {\r\n";
    for (const char* side : {"TOP", "RIGHT", "BOTTOM", "LEFT", "FRONT", "BACK"})
        level << "    CUBESIDE Brick, " << side << "\r\n";
    level << "}\r\n";
    level.close();
    // A failed open, write or close leaves the stream failed, so this one test covers all three.
    return level ? directory.string() : "";
}

void RemoveContentTree(const std::string& directory) {
    std::error_code error;
    if (!directory.empty())
        fs::remove_all(directory, error);
}
