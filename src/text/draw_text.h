// Drawing characters, strings and numbers with a font. A pen is the caller's pair of Fixed
// values: the top-left corner of the next glyph, moved along by every character drawn,
// whether or not the font has a glyph for it. Line breaks and control codes are not
// interpreted.
#pragma once

#include <cstdint>

#include "geometry/region.h"
#include "geometry/vector.h"
#include "resource_files/bitmap.h"
#include "text/font.h"

// A null font means DefaultFont; with no font at all nothing is drawn and the pen stays.
// The clip region (null: none) is in destination coordinates.
void DrawChar(const Font* font, int16_t code, Bitmap* destination, Point2* pen,
              const Region* clip = nullptr);
// Each byte of the zero-terminated text in turn, taken as a signed 8-bit code.
void DrawText(const Font* font, const char* text, Bitmap* destination, Point2* pen,
              const Region* clip = nullptr);
// The value in decimal, with a leading '-' when negative.
void DrawNumber(const Font* font, int32_t value, Bitmap* destination, Point2* pen,
                const Region* clip = nullptr);
