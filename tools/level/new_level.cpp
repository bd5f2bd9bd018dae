// The room: 8 x 3 x 8 cells, a tiled floor, stone walls two cells high all round, open to
// the sky. Cube type 1 is a floor cube too: the camera starts one cell above and one in
// front of the first cell of code 1, so that one cell stands near the front wall.
#include "new_level.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "contentgen/content_files.h"
#include "contentgen/content_images.h"
#include "contentgen/level_layout.h"
#include "contentgen/system_palette.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRoomWidth = 8;  // x: a power of two, as layout sheets need
constexpr int kRoomDepth = 8;  // z: a power of two
constexpr int kRoomHeight = 3; // y: the floor and two rows of wall
constexpr uint8_t kStartCode = 1;
constexpr uint8_t kFloorCode = 2;
constexpr uint8_t kWallCode = 3;
constexpr uint8_t kFrameValue = 255; // any value but 0 marks the width and depth
constexpr int kStartX = 4;
constexpr int kStartZ = 2;

constexpr char kLevelHead[] =
    "// A level made by quarvelin-level new: one room of stone walls on a tiled floor.\n"
    "// The layout sheet Room:Layout holds one tile per height; its cube codes are the\n"
    "// numbers of the cube types below, in the order they are made.\n"
    "NEWTEXTURE Stone {\n"
    "    FILENAME \"Room:Stone\"\n"
    "}\n"
    "NEWTEXTURE Tiles {\n"
    "    FILENAME \"Room:Tiles\"\n"
    "}\n"
    "// Type 1: a floor cube that also marks where the camera starts.\n";
// The camera flies from the first tick by the cursor's offset, and until the cursor moves
// over the window that offset is taken from its top-left corner: waiting for a click brings
// the cursor in first, so the room stays in view.
constexpr char kLevelTail[] = "NEWWORLDLAYOUT {\n"
                              "    FILENAME \"Room:Layout\"\n"
                              "}\n"
                              "PRINT {\n"
                              "    STRING \"Click to begin.\"\n"
                              "    WAITCLICK\n"
                              "}\n";

// Every side from one texture; each item ends in an expression, so the brace has a line
// of its own.
std::string CubeType(const char* name, const char* texture) {
    std::string block = std::string("NEWCUBETYPE ") + name + " {\n";
    for (const char* side : {"BACK", "TOP", "RIGHT", "BOTTOM", "LEFT", "FRONT"})
        block += std::string("    CUBESIDE ") + texture + ", " + side + "\n";
    return block + "}\n";
}

std::string LevelText() {
    return kLevelHead + CubeType("Start", "Tiles") + CubeType("Floor", "Tiles") +
           CubeType("Wall", "Stone") + kLevelTail;
}

// An image drawn in stored values, turned into file indices for the writer.
IndexedImage Draw(int width, int height, const std::function<uint8_t(int, int)>& valueAt) {
    IndexedImage image{width, height, std::vector<uint8_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.indices[size_t(y) * width + x] = FileIndexOf(valueAt(x, y));
    return image;
}

// Rows of bricks in two browns, offset by half a brick, in grey mortar. The top-left corner
// is brick and the others mortar, so the corners differ and the image is drawn opaque.
IndexedImage StoneImage() {
    return Draw(32, 32, [](int x, int y) -> uint8_t {
        const int row = y / 8;
        const int shifted = x + (row % 2) * 8;
        if (y % 8 == 7 || shifted % 16 == 15)
            return GreyValue(9);
        return ((shifted / 16 + row) % 2) == 0 ? 233 : 234;
    });
}

// Square tiles in two greens with a dark grout line along the top and left of each. The
// bottom-right corner is tile and the others grout, so the image is drawn opaque.
IndexedImage TilesImage() {
    return Draw(32, 32, [](int x, int y) -> uint8_t {
        if (x % 16 == 0 || y % 16 == 0)
            return GreyValue(4);
        return ((x / 16 + y / 16) % 2) == 0 ? 250 : 252;
    });
}

uint8_t RoomCode(int x, int y, int z) {
    if (y == 0)
        return x == kStartX && z == kStartZ ? kStartCode : kFloorCode;
    const bool edge = x == 0 || z == 0 || x == kRoomWidth - 1 || z == kRoomDepth - 1;
    return edge ? kWallCode : 0;
}

// One tile per height, left to right; inside a tile's one-pixel frame the bottom row is z = 0.
// The frame's first row and column are marked up to the tile's width and depth and are 0
// elsewhere, so the sheet's corners are all 0 and nothing is taken for a see-through colour.
IndexedImage LayoutImage() {
    const int tileWidth = kRoomWidth + 2;
    const int tileHeight = kRoomDepth + 2;
    return Draw(tileWidth * kRoomHeight, tileHeight, [=](int px, int py) -> uint8_t {
        const int y = px / tileWidth;
        const int column = px % tileWidth;
        if (py == 0)
            return column >= 1 && column <= kRoomWidth ? kFrameValue : 0;
        if (column == 0)
            return py <= kRoomDepth ? kFrameValue : 0;
        if (column > kRoomWidth || py > kRoomDepth)
            return 0;
        return RoomCode(column - 1, y, kRoomDepth - py);
    });
}

// What the directory holds, when it is there: an author's edits are not written over
// without --force.
std::string WhyNotEmpty(const fs::path& directory) {
    std::error_code error;
    if (!fs::exists(directory, error))
        return "";
    if (!fs::is_directory(directory, error))
        return "it is a file, not a directory";
    int entries = 0;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error))
        ++entries;
    if (entries == 0)
        return "";
    return "it is not empty (" + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
           ")";
}

} // namespace

int RunNewLevel(const std::string& directory, bool force, FILE* out, FILE* err) {
    const std::string refusal = WhyNotEmpty(directory);
    if (!refusal.empty() && (!force || refusal.rfind("it is a file", 0) == 0)) {
        std::fprintf(err,
                     "quarvelin-level: %s is not written: %s; new writes a level only into a new "
                     "or empty directory%s\n",
                     directory.c_str(), refusal.c_str(),
                     force ? "" : " (--force writes over the files a new level holds)");
        return 1;
    }
    const fs::path root = fs::path(directory) / "QUARVLIN" / "RSRC";
    const fs::path room = root / "PCX" / "Room";
    std::string error;
    const bool written =
        WriteSystemFiles(root, &error) && WriteImage(room / "Stone.PCX", StoneImage(), &error) &&
        WriteImage(room / "Tiles.PCX", TilesImage(), &error) &&
        WriteImage(room / "Layout.PCX", LayoutImage(), &error, LayoutLegendPalette()) &&
        WriteDefinition(root / "DEF" / "Level01.DEF", LevelText(), &error);
    if (!written) {
        std::fprintf(err, "quarvelin-level: %s\n", error.c_str());
        return 1;
    }
    const std::string at = (fs::path(directory) / "QUARVLIN" / "RSRC").string();
    std::fprintf(out, "quarvelin-level: wrote a level of one room into %s:\n", directory.c_str());
    const std::pair<const char*, const char*> files[] = {
        {"DEF/Level01.DEF", "the level: two textures, three cube types, the layout, a greeting"},
        {"PCX/Room/Layout.PCX", "the layout sheet: 3 tiles of 8 x 8 cells, one a height"},
        {"PCX/Room/Stone.PCX", "the walls' texture"},
        {"PCX/Room/Tiles.PCX", "the floor's texture"},
        {"PCX/System/", "the palette, the stand-in image and the two fonts"},
    };
    for (const auto& [file, what] : files)
        std::fprintf(out, "  %-*s  %s\n", int(at.size()) + 21, (at + "/" + file).c_str(), what);
    std::fprintf(out, "its layout as text: quarvelin-level layout export %s\n", directory.c_str());
    std::fprintf(out, "check it with: quarvelin-level check %s\n", directory.c_str());
    return 0;
}
