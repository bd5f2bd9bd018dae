// Reads arbitrary bytes as a layout's text. Whatever is read must survive both round trips
// unchanged: text written from it reads back the same, and the sheet made from it reads back
// the same cells, so import never writes a sheet the program would read otherwise.
#include "layout_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool SameLayout(const LayoutText& a, const LayoutText& b) {
    return a.sizeX == b.sizeX && a.sizeZ == b.sizeZ && a.frameValue == b.frameValue &&
           a.frameAllSides == b.frameAllSides && a.colours == b.colours &&
           (a.colours != SheetColours::Listed || a.listedColours == b.listedColours);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LayoutText layout;
    std::vector<std::string> errors;
    if (!ReadLayoutText(text, "fuzz.txt", &layout, &errors))
        return 0;

    LayoutText again;
    if (!ReadLayoutText(WriteLayoutText(layout), "again.txt", &again, &errors) ||
        !SameLayout(layout, again) || again.sizeY != layout.sizeY ||
        again.tilesPerRow != layout.tilesPerRow || again.cells != layout.cells)
        std::abort();

    // The program reads every whole tile, so a last row with room to spare adds empty slices.
    const SheetPixels sheet = LayoutSheetPixels(layout);
    LayoutText read;
    std::string why;
    if (!LayoutFromSheet(sheet, {}, &read, &why) || read.sizeY < layout.sizeY)
        std::abort();
    for (int y = 0; y < read.sizeY; ++y)
        for (int z = 0; z < read.sizeZ; ++z)
            for (int x = 0; x < read.sizeX; ++x)
                if (read.At(x, y, z) != (y < layout.sizeY ? layout.At(x, y, z) : 0))
                    std::abort();
    if (read.sizeX != layout.sizeX || read.sizeZ != layout.sizeZ ||
        read.frameValue != layout.frameValue || read.frameAllSides != layout.frameAllSides)
        std::abort();
    return 0;
}
