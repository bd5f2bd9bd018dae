// Start-up of the world layout and the NEWWORLDLAYOUT command, whose FILENAME items each
// replace the whole grid with a layout image; the last one wins.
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

void InitWorldLayout(int16_t sizeX, int16_t sizeY, int16_t sizeZ) {
    InitCubeTypes();
    RegisterKeyword("NEWWORLDLAYOUT", 0, 0, NewWorldLayoutHandler);
    // Start-up: arrays left from an earlier arena are not this arena's to free.
    *CurrentLayout = WorldLayout{};
    CreateWorldGrid(sizeX, sizeY, sizeZ);
    FillDefaultLayout();
}
