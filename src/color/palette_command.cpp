// The NEWPALETTE handler. A palette that cannot be loaded leaves everything as it was.
#include "color/palette_command.h"

#include "color/colour_settings.h"
#include "deflang/keyword_table.h"

namespace {

constexpr int16_t kNameLimit = 255;

} // namespace

void RegisterPaletteCommand() {
    RegisterKeyword("NEWPALETTE", 0, 0, NewPaletteHandler);
}

int32_t NewPaletteHandler(TextCursor& cursor) {
    while (NextKeyword(cursor) == kKeywordFileName) {
        char name[kNameLimit + 1];
        ReadString(cursor, name, kNameLimit);
        SetPalette(name);
    }
    return 0;
}
