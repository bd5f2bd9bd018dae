// The files of the bundled content: the start-up palette, the stand-in image, the two font
// sheets and the level, whose definition file prints a greeting while it loads. The names
// "System" and "SYSTEM" share one folder, since the program matches names without regard to
// letter case.
#include "content_tree.h"

#include <filesystem>
#include <fstream>

#include "content_images.h"
#include "pcx/pcx_writer.h"
#include "system_palette.h"

namespace fs = std::filesystem;

namespace {

// Lines end in carriage return and line feed, as the definition language expects.
constexpr char kLevel01Text[] = "// The bundled level: a greeting, held until a click.\r\n"
                                "PRINT {\r\n"
                                "    STRING \"Welcome to Quarvelin\"\r\n"
                                "}\r\n"
                                "PRINT {\r\n"
                                "    STRING \"The mouse flies you; right-click ends.\"\r\n"
                                "}\r\n"
                                "PRINT {\r\n"
                                "    STRING \"Click to begin.\"\r\n"
                                "    WAITCLICK\r\n"
                                "}\r\n";

fs::path ResourceRootIn(const std::string& directory) {
    return fs::path(directory) / "QUARVLIN" / "RSRC";
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    std::error_code made;
    fs::create_directories(path.parent_path(), made);
    if (bytes.empty() || !WritePcxFile(path.string(), bytes)) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteImage(const fs::path& path, const IndexedImage& image, std::string* error) {
    const FilePaletteBytes palette = SystemPalette();
    return WriteBytes(
        path, EncodePcx8(image.width, image.height, image.indices.data(), palette.data()), error);
}

bool WriteText(const fs::path& path, const char* text, std::string* error) {
    std::error_code made;
    fs::create_directories(path.parent_path(), made);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace

bool WriteContentTree(const std::string& directory, std::string* error) {
    const fs::path root = ResourceRootIn(directory);
    const fs::path system = root / "PCX" / "System";
    const FontSheetLayout mainLayout = {32, 1, 0, kWhite};
    const FontSheetLayout tinyLayout = {0, 2, 2, kPaleYellow};
    return WriteImage(system / "SysPlt.PCX", PaletteSwatch(), error) &&
           WriteImage(system / "Basic01.PCX", StandInImage(), error) &&
           WriteImage(system / "MAINFONT.PCX", FontSheet(MainFontDesign(), mainLayout), error) &&
           WriteImage(system / "TINYFONT.PCX", FontSheet(TinyFontDesign(), tinyLayout), error) &&
           WriteText(root / "DEF" / "Level01.DEF", kLevel01Text, error);
}
