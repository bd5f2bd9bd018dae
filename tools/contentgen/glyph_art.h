// Glyph designs written as text: a band is a run of glyphs for consecutive codes, drawn side
// by side, one string per pixel row, '#' for ink and '.' for background, glyphs separated by
// one space. All glyphs of a design share one width and height.
#pragma once

#include <vector>

struct GlyphBand {
    int firstCode = 0;
    std::vector<const char*> rows;
};

struct GlyphDesign {
    int width = 0;
    int height = 0;
    std::vector<GlyphBand> bands;
};

// True where the glyph of the code has ink; false outside the glyph or for a code that the
// design does not draw.
bool GlyphInk(const GlyphDesign& design, int code, int x, int y);

// The main font: glyphs of 5 x 8 for codes 32-127, capitals and digits seven rows high with
// the eighth row for descenders.
const GlyphDesign& MainFontDesign();
// The tiny font: glyphs of 3 x 5 for codes 32-127, lower case drawn as small capitals.
const GlyphDesign& TinyFontDesign();
