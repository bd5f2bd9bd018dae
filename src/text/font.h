// Fixed-grid bitmap fonts: one sheet image cut into equal cells, one character per cell in
// code order from the first code, left to right and then top to bottom. The two fonts of
// the program are loaded once at start-up; the main font is the default font.
#pragma once

#include <cstdint>

#include "geometry/fixed.h"
#include "resource_files/bitmap.h"
#include "text/text_state.h"

struct Font {
    Bitmap* sheet = nullptr;
    int16_t glyphsPerRow = 0; // sheet width / cell width
    int16_t firstCode = 0;    // code of the top-left cell
    int16_t lastCode = 0;     // code of the last whole cell; below firstCode when there is none
    int16_t cellWidth = 0;
    int16_t cellHeight = 0;
    Fixed spacing = 0; // extra advance after each character
};

inline constexpr char kMainFontName[] = "SYSTEM:MAINFONT";
inline constexpr char kTinyFontName[] = "SYSTEM:TINYFONT";
constexpr int16_t kMainFontFirstCode = 32;
constexpr int16_t kTinyFontFirstCode = 0;
constexpr int16_t kFontCellSize = 8;

// InitFonts sets Text().DefaultFont and Text().TinyFont; drawing with a null font uses the
// default font.

// Loads the sheet without remapping (a sheet that cannot be read becomes "System:Basic01",
// whose geometry the font then takes) and makes it draw transparently. Null when a cell
// size is not positive or the arena is full.
Font* LoadFont(const char* name, int16_t firstCode, int16_t cellWidth, int16_t cellHeight);

// Loads the main and tiny fonts and makes the main font the default.
void InitFonts();
