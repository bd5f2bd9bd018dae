// Reading glyph designs. Each band's rows hold count glyphs of width characters with one
// separating space, so glyph i of a band starts at column i * (width + 1).
#include "glyph_art.h"

#include <cstring>

bool GlyphInk(const GlyphDesign& design, int code, int x, int y) {
    if (x < 0 || y < 0 || x >= design.width || y >= design.height) {
        return false;
    }
    for (const GlyphBand& band : design.bands) {
        const int count = static_cast<int>((std::strlen(band.rows[0]) + 1) / (design.width + 1));
        const int index = code - band.firstCode;
        if (index >= 0 && index < count) {
            return band.rows[y][index * (design.width + 1) + x] == '#';
        }
    }
    return false;
}
