// Reading a layout image: an 8-bit sheet of equal tiles, each one y-slice of the grid with
// a one-pixel frame around it. The first tile's top frame row and left frame column give
// the tile's inner width and depth by running up to their first pixel of value 0.
#include "world/layout_sheet.h"
#include "world/world_state.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "world/world_layout.h"

// Pixels that exist for the bitmap's row bytes and height; 0 when the record does not
// describe an 8-bit sheet its pixel block can hold.
struct SheetShape {
    int32_t columns = 0;
    int32_t rows = 0;
};

static SheetShape ShapeOf(const Bitmap* sheet) {
    SheetShape shape;
    if (sheet == nullptr || sheet->depth != 8 || sheet->pixels == nullptr ||
        sheet->pixels->data == nullptr)
        return shape;
    int32_t width = BitmapWidth(sheet), height = BitmapHeight(sheet);
    int32_t columns = sheet->rowBytes < width ? sheet->rowBytes : width;
    if (columns <= 0 || height <= 0 ||
        int64_t(sheet->rowBytes) * height > HandleSize(sheet->pixels))
        return shape;
    shape.columns = columns;
    shape.rows = height;
    return shape;
}

// Says why a sheet is refused, as the sheet's or as the stand-in's drawn for one.
struct SheetRefusal {
    const char* shownName = "";
    const char* standInFor = nullptr;
    void operator()(const char* format, ...) const __attribute__((format(printf, 2, 3))) {
        char reason[256];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(reason, sizeof reason, format, arguments);
        va_end(arguments);
        if (standInFor != nullptr)
            ReportError("layout sheet refused: \"%s\" cannot be read, and the stand-in drawn for "
                        "it is no sheet: %s",
                        standInFor, reason);
        else if (shownName != nullptr && shownName[0] != 0)
            ReportError("layout sheet %s refused: %s", shownName, reason);
        else
            ReportError("layout sheet refused: %s", reason);
    }
};

// Codes inside the part of a tile that the right or bottom edge cuts off are never read;
// wholeWidth and wholeHeight bound the whole tiles.
static void ReportCodesInPartTiles(const uint8_t* pixels, int32_t rowBytes, SheetShape shape,
                                   int32_t tileWidth, int32_t tileHeight, int32_t wholeWidth,
                                   int32_t wholeHeight) {
    int32_t codes = 0;
    for (int32_t row = 0; row < shape.rows; ++row) {
        const int32_t inTileY = row % tileHeight;
        if (inTileY == 0 || inTileY == tileHeight - 1)
            continue;
        for (int32_t column = row < wholeHeight ? wholeWidth : 0; column < shape.columns;
             ++column) {
            const int32_t inTileX = column % tileWidth;
            if (inTileX != 0 && inTileX != tileWidth - 1 && pixels[row * rowBytes + column] != 0)
                ++codes;
        }
    }
    if (codes > 0)
        ReportWarning("%d cube codes lie in part tiles at the right or bottom edge of the layout "
                      "sheet, which only whole tiles of %d x %d pixels are read from: they are "
                      "ignored",
                      codes, tileWidth, tileHeight);
}

bool ReadLayoutSheet(const Bitmap* sheet, const char* shownName, const char* standInFor) {
    const SheetRefusal refuse{shownName, standInFor};
    SheetShape shape = ShapeOf(sheet);
    if (shape.columns == 0) {
        refuse("it is not an 8-bit image of cube codes");
        return false;
    }
    const uint8_t* pixels = BitmapPixels(sheet);
    int32_t rowBytes = sheet->rowBytes;

    int32_t innerWidth = 0;
    while (1 + innerWidth < shape.columns && pixels[1 + innerWidth] != 0)
        ++innerWidth;
    int32_t innerDepth = 0;
    while (1 + innerDepth < shape.rows && pixels[(1 + innerDepth) * rowBytes] != 0)
        ++innerDepth;
    if (innerWidth == 0 || innerDepth == 0) {
        refuse("the first tile has no %s (pixel %s of the frame is 0)",
               innerWidth == 0 ? "width" : "depth", innerWidth == 0 ? "(1, 0)" : "(0, 1)");
        return false;
    }

    // A remainder at the right or bottom edge holds no whole tile and is ignored.
    int32_t tileWidth = innerWidth + 2, tileHeight = innerDepth + 2;
    int32_t tilesPerRow = shape.columns / tileWidth;
    int32_t slices = tilesPerRow * (shape.rows / tileHeight);
    if (slices == 0) {
        refuse("no whole tile of %d x %d pixels (with its frame) fits "
               "the %d x %d image",
               tileWidth, tileHeight, shape.columns, shape.rows);
        return false;
    }
    if (innerWidth > INT16_MAX || innerDepth > INT16_MAX || slices > INT16_MAX ||
        !CreateWorldGrid(int16_t(innerWidth), int16_t(slices), int16_t(innerDepth))) {
        refuse("a grid of %d x %d x %d cells cannot be made", innerWidth, slices, innerDepth);
        return false;
    }

    ReportCodesInPartTiles(pixels, rowBytes, shape, tileWidth, tileHeight, tilesPerRow * tileWidth,
                           (shape.rows / tileHeight) * tileHeight);

    WorldLayout* layout = World().CurrentLayout;
    for (int32_t k = 0; k < slices; ++k) {
        const uint8_t* tile =
            pixels + (k / tilesPerRow) * tileHeight * rowBytes + (k % tilesPerRow) * tileWidth;
        // The row just above the bottom frame row is z = 0; the frame is never copied.
        for (int32_t z = 0; z < innerDepth; ++z) {
            const uint8_t* row = tile + (innerDepth - z) * rowBytes + 1;
            uint8_t* cells = layout->cells + WorldCellIndex(layout, 0, k, z);
            for (int32_t x = 0; x < innerWidth; ++x)
                cells[x] = row[x];
        }
    }
    LayoutSource& source = World().CurrentLayoutSource;
    source.tilesPerRow = tilesPerRow;
    source.innerWidth = innerWidth;
    source.innerDepth = innerDepth;
    return true;
}
