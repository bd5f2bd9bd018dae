// The NEWPALETTE handler. A palette that cannot be loaded leaves everything as it was.
#include "commands/palette_command.h"
#include "commands/commands.h"

#include "color/colour_settings.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"

void RegisterPaletteCommand() {
    RegisterKeyword("NEWPALETTE", 0, 0, NewPaletteHandler);
}

int32_t NewPaletteHandler(TextCursor& cursor) {
    for (;;) {
        const TextCursor itemStart = cursor;
        const KeywordId item = NextKeyword(cursor);
        if (item != kKeywordFileName) {
            ReportBlockEnd("NEWPALETTE", item, itemStart);
            return 0;
        }
        char name[kFileNameLimit + 1];
        ReadString(cursor, name, kFileNameLimit);
        SetPalette(name);
    }
}
