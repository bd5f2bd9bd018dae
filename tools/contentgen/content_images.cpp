// Drawing the bundled images in stored values and turning them into file indices at the end,
// since the reader stores file index i as 255 - i.
#include "content_images.h"

#include "system_palette.h"

namespace {

constexpr int kCellSize = 8;
constexpr int kCellsPerRow = 16;
constexpr int kLastCode = 127;

} // namespace

IndexedImage PaletteSwatch() {
    IndexedImage image = BlankImage(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The 256 pixels take the values 0 to 255 once each: column 3 of row 2 holds 35.
            Put(image, x, y, static_cast<uint8_t>(y * 16 + x));
        }
    }
    return image;
}

IndexedImage StandInImage() {
    constexpr int kSize = 32;
    constexpr int kSquare = 8;
    IndexedImage image = BlankImage(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The parity of the square's column plus row picks the colour. Pixel (9, 3) is in
            // square (1, 0), an odd sum, so it is dark grey.
            const bool even = ((x / kSquare + y / kSquare) & 1) == 0;
            Put(image, x, y, even ? kMagenta : kDarkGrey);
        }
    }
    return image;
}

// Codes fill the sheet row by row from firstCode to 127. Glyph and offset together have to fit the
// 8-pixel cell, because Put clips at the edge of the sheet and not at the edge of a cell.
IndexedImage FontSheet(const GlyphDesign& design, const FontSheetLayout& layout) {
    const int cells = kLastCode - layout.firstCode + 1;
    // Rounds up so a partly filled last row gets its space. Starting at 32 there are 96 cells in 6
    // rows, a sheet of 128 x 48; starting at 0 there are 128 cells in 8 rows.
    const int rows = (cells + kCellsPerRow - 1) / kCellsPerRow;
    IndexedImage image = BlankImage(kCellsPerRow * kCellSize, rows * kCellSize);
    for (int code = layout.firstCode; code <= kLastCode; ++code) {
        const int cell = code - layout.firstCode;
        // With firstCode 32, code 65 is cell 33: column 1, row 2, so its corner is (8, 16) plus
        // the offsets.
        const int left = cell % kCellsPerRow * kCellSize + layout.offsetX;
        const int top = cell / kCellsPerRow * kCellSize + layout.offsetY;
        for (int y = 0; y < design.height; ++y) {
            for (int x = 0; x < design.width; ++x) {
                if (GlyphInk(design, code, x, y)) {
                    Put(image, left + x, top + y, layout.ink);
                }
            }
        }
    }
    return image;
}
