// The NEWPALETTE handler. A palette that cannot be loaded leaves everything as it was.
#include "commands/palette_command.h"
#include "commands/commands.h"

#include "color/colour_settings.h"
#include "deflang/block_items.h"
#include "deflang/keyword_table.h"

static bool ReadPaletteItem(KeywordId item, TextCursor& cursor) {
    if (item != kKeywordFileName) {
        return false;
    }
    char name[kFileNameLimit + 1];
    ReadString(cursor, name, kFileNameLimit);
    SetPalette(name);
    return true;
}

void RegisterPaletteCommand() {
    RegisterKeyword("NEWPALETTE", 0, 0, NewPaletteHandler);
}

int32_t NewPaletteHandler(TextCursor& cursor) {
    ReadBlockItems(cursor, "NEWPALETTE", ReadPaletteItem);
    return 0;
}
