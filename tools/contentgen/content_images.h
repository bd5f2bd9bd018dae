// The images of the bundled content, as file indices row by row, ready for the PCX writer:
// the palette swatch, the stand-in image and the two font sheets. Every image carries the
// start-up palette.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "glyph_art.h"

// 16 x 16, stored value y * 16 + x at (x, y): every colour of the palette once.
IndexedImage PaletteSwatch();

// 32 x 32: squares of 8 x 8 in magenta and dark grey, a colour no texture is meant to have.
// Its corners differ, so it is drawn opaque.
IndexedImage StandInImage();

// A sheet of 8 x 8 cells, 16 to a row, for the codes from firstCode to 127: each glyph of the
// design in ink at (offsetX, offsetY) of its cell, the rest the transparent value.
struct FontSheetLayout {
    int firstCode = 0;
    int offsetX = 0;
    int offsetY = 0;
    uint8_t ink = 0; // a stored value
};
IndexedImage FontSheet(const GlyphDesign& design, const FontSheetLayout& layout);
