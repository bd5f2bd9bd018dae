// Lettering drawn into the level's pictures with the fonts' own glyph designs.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "glyph_art.h"

// One line centred across the image, each glyph pixel drawn as scale x scale, glyphs one
// scaled pixel apart. With a shadow value other than kClear, a shadow falls one pixel down and
// to the right.
void DrawCentredText(IndexedImage& image, const GlyphDesign& font, const char* text, int top,
                     int scale, uint8_t ink, uint8_t shadow = kClear);
