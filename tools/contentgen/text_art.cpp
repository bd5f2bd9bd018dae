/*
 * Stamps a string into an image glyph by glyph, filling a scale-sized box for each design pixel
 * that GlyphInk reports as inked.
 */
#include "text_art.h"

#include <cstring>

void DrawCentredText(IndexedImage& image, const GlyphDesign& font, const char* text, int top,
                     int scale, uint8_t ink, uint8_t shadow) {
    const int length = static_cast<int>(std::strlen(text));
    const int advance = (font.width + 1) * scale;
    // The gap after the last glyph is not part of the visible width, hence the added scale.
    int left = (image.width - length * advance + scale) / 2;
    for (const char* c = text; *c != 0; ++c, left += advance)
        for (int y = 0; y < font.height; ++y)
            for (int x = 0; x < font.width; ++x) {
                if (!GlyphInk(font, *c, x, y))
                    continue;
                const int px = left + x * scale;
                const int py = top + y * scale;
                // The shadow reaches only right and down, over pixels visited later, so ink always
                // ends up on top.
                if (shadow != kClear)
                    FillBox(image, px + 1, py + 1, px + scale + 1, py + scale + 1, shadow);
                FillBox(image, px, py, px + scale, py + scale, ink);
            }
}
