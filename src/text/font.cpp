// Loading font sheets and working out the grid from the sheet's size. The sheet is the
// font's own bitmap: it is loaded for the font and lives as long as the font.
#include "text/font.h"
#include "text/text_state.h"

#include <algorithm>

#include "memory/memory.h"
#include "resource_files/render_flags.h"
#include "resources/image_loading.h"

namespace {

TextState* gBound = nullptr;

} // namespace

void BindTextState(TextState* state) {
    gBound = state;
}

TextState& Text() {
    return *gBound;
}

namespace {

// The last code is worked out in 32 bits and held to the 16-bit code range, so that an
// enormous sheet of tiny cells cannot wrap it below the first code.
int16_t LastCodeOf(const Font* font) {
    const int32_t rows = BitmapHeight(font->sheet) / font->cellHeight;
    const int32_t last = rows * font->glyphsPerRow + font->firstCode - 1;
    return static_cast<int16_t>(std::clamp<int32_t>(last, INT16_MIN, INT16_MAX));
}

} // namespace

Font* LoadFont(const char* name, int16_t firstCode, int16_t cellWidth, int16_t cellHeight) {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return nullptr;
    }
    Bitmap* sheet = LoadBitmap(name, false);
    if (sheet == nullptr) {
        return nullptr;
    }
    SetRenderFlags(sheet, TRANSPARENT, false);
    auto* font = static_cast<Font*>(AllocBlock(sizeof(Font), kBlockCleared));
    if (font == nullptr) {
        ReleaseBitmap(sheet);
        return nullptr;
    }
    font->sheet = sheet;
    font->glyphsPerRow = static_cast<int16_t>(BitmapWidth(sheet) / cellWidth);
    font->firstCode = firstCode;
    font->cellWidth = cellWidth;
    font->cellHeight = cellHeight;
    font->spacing = 0;
    font->lastCode = LastCodeOf(font);
    return font;
}

void InitFonts() {
    Text().DefaultFont = LoadFont(kMainFontName, kMainFontFirstCode, kFontCellSize, kFontCellSize);
    Text().TinyFont = LoadFont(kTinyFontName, kTinyFontFirstCode, kFontCellSize, kFontCellSize);
}
