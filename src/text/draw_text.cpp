// Glyphs are cells of the font's sheet drawn with the ordinary region blit, so clipping and
// transparency are the blit's. Codes outside the sheet draw nothing but still advance.
#include "text/draw_text.h"
#include "text/text_state.h"

#include "deflang/text_format.h"
#include "resources/blit.h"

namespace {

// Room for the longest 32-bit decimal, "-2147483648", and its zero.
constexpr int kNumberTextBytes = 12;

void DrawGlyph(const Font* font, int16_t code, Bitmap* destination, const Point2* pen,
               const Region* clip) {
    if (code < font->firstCode || code > font->lastCode || font->glyphsPerRow <= 0) {
        return;
    }
    const int32_t n = code - font->firstCode;
    const int32_t row = n / font->glyphsPerRow;
    const int32_t column = n - row * font->glyphsPerRow;
    Rect cell;
    RectSet(&cell, static_cast<int16_t>(column * font->cellWidth),
            static_cast<int16_t>(row * font->cellHeight),
            static_cast<int16_t>((column + 1) * font->cellWidth),
            static_cast<int16_t>((row + 1) * font->cellHeight));
    DrawBitmapInRegion(font->sheet, destination, &cell, pen->x, pen->y, clip);
}

// The advance lands on the integer part only, as a 16-bit sum, so the pen's fraction stays.
void AdvancePen(const Font* font, Point2* pen) {
    const uint16_t advance = static_cast<uint16_t>(font->cellWidth + FixedToInt(font->spacing));
    pen->x = static_cast<Fixed>(static_cast<uint32_t>(pen->x) + (uint32_t{advance} << 16));
}

} // namespace

void DrawChar(const Font* font, int16_t code, Bitmap* destination, Point2* pen,
              const Region* clip) {
    if (font == nullptr) {
        font = Text().DefaultFont;
    }
    if (font == nullptr || pen == nullptr) {
        return;
    }
    if (destination != nullptr && font->sheet != nullptr) {
        DrawGlyph(font, code, destination, pen, clip);
    }
    AdvancePen(font, pen);
}

void DrawText(const Font* font, const char* text, Bitmap* destination, Point2* pen,
              const Region* clip) {
    if (text == nullptr) {
        return;
    }
    for (const char* c = text; *c != '\0'; ++c) {
        DrawChar(font, static_cast<int8_t>(*c), destination, pen, clip);
    }
}

void DrawNumber(const Font* font, int32_t value, Bitmap* destination, Point2* pen,
                const Region* clip) {
    char text[kNumberTextBytes];
    FormatDecimal(value, text, 0);
    DrawText(font, text, destination, pen, clip);
}
