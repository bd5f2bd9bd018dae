/*
 * Turns finished images and definition texts into files below a root folder. Images are encoded as
 * PCX and pass through WriteBytes, while definitions are streamed out directly with their line
 * ends expanded. Both paths create the parent folder first and report failure through the same
 * return value and error text.
 */
#include "content_files.h"

#include <fstream>

#include "glyph_art.h"
#include "pcx/pcx_writer.h"

namespace fs = std::filesystem;

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    // The folder error is not examined, because a missing folder makes the write itself fail and
    // that is what gets reported.
    std::error_code made;
    fs::create_directories(path.parent_path(), made);
    if (bytes.empty() || !WritePcxFile(path.string(), bytes)) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteImage(const fs::path& path, const IndexedImage& image, std::string* error,
                const FilePaletteBytes& palette) {
    return WriteBytes(
        path, EncodePcx8(image.width, image.height, image.indices.data(), palette.data()), error);
}

bool WriteDefinition(const fs::path& path, const std::string& text, std::string* error) {
    std::error_code made;
    fs::create_directories(path.parent_path(), made);
    // Binary mode keeps the platform from expanding the line ends a second time. The text should
    // hold bare '\n', since an existing carriage return would be doubled.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const char c : text) {
        if (c == '\n')
            file << '\r';
        file << c;
    }
    // Closing flushes what is still buffered, so a late write error is visible to the check that
    // follows.
    file.close();
    if (!file) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool WriteSystemFiles(const fs::path& root, std::string* error) {
    const fs::path system = root / "PCX" / "System";
    const FontSheetLayout mainLayout = {32, 1, 0, kWhite};
    const FontSheetLayout tinyLayout = {0, 2, 2, kPaleYellow};
    // The chain stops at the first failure, so *error names that file; those before it stay on
    // disk and those after it are not attempted.
    return WriteImage(system / "SysPlt.PCX", PaletteSwatch(), error) &&
           WriteImage(system / "Basic01.PCX", StandInImage(), error) &&
           WriteImage(system / "MAINFONT.PCX", FontSheet(MainFontDesign(), mainLayout), error) &&
           WriteImage(system / "TINYFONT.PCX", FontSheet(TinyFontDesign(), tinyLayout), error);
}
