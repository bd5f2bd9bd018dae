// The NEWWORLDLAYOUT command, whose FILENAME items each
// replace the whole grid with a layout image; the last one wins.
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "deflang/text_cursor.h"
#include "world/cube_types.h"
#include "world/world_layout.h"

static int32_t NewWorldLayoutHandler(TextCursor& cursor) {
    char name[kFileNameLimit + 1];
    for (;;) {
        const TextCursor itemStart = cursor;
        const KeywordId item = NextKeyword(cursor);
        if (item != kKeywordFileName) {
            ReportBlockEnd("NEWWORLDLAYOUT", item, itemStart);
            return 0;
        }
        ReadString(cursor, name, kFileNameLimit);
        LoadLayoutImage(name);
    }
}

void RegisterWorldLayoutCommand() {
    RegisterKeyword("NEWWORLDLAYOUT", 0, 0, NewWorldLayoutHandler);
}
