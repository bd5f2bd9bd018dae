// The NEWPALETTE handler. A palette that cannot be loaded leaves everything as it was.
#include "color/palette_command.h"

#include "color/colour_settings.h"
#include "deflang/keyword_table.h"

void RegisterPaletteCommand() {
    RegisterKeyword("NEWPALETTE", 0, 0, NewPaletteHandler);
}

int32_t NewPaletteHandler(TextCursor& cursor) {
    while (NextKeyword(cursor) == kKeywordFileName) {
        char name[kFileNameLimit + 1];
        ReadString(cursor, name, kFileNameLimit);
        SetPalette(name);
    }
    return 0;
}
