// The NEWWORLDLAYOUT command, whose FILENAME items each
// replace the whole grid with a layout image; the last one wins.
#include "commands/commands.h"
#include "deflang/block_items.h"
#include "deflang/keyword_table.h"
#include "deflang/text_cursor.h"
#include "findings/diagnostics.h"
#include "world/cube_types.h"
#include "world/world_layout.h"
#include "world/world_state.h"

static bool ReadWorldLayoutItem(KeywordId item, TextCursor& cursor) {
    if (item != kKeywordFileName)
        return false;
    char name[kFileNameLimit + 1];
    ReadString(cursor, name, kFileNameLimit);
    if (World().LayoutImagesRead++ > 0)
        ReportWarning("the layout sheet \"%s\" replaces the layout read before it: the last one "
                      "wins",
                      name);
    LoadLayoutImage(name);
    return true;
}

static int32_t NewWorldLayoutHandler(TextCursor& cursor) {
    ReadBlockItems(cursor, "NEWWORLDLAYOUT", ReadWorldLayoutItem);
    return 0;
}

void RegisterWorldLayoutCommand() {
    RegisterKeyword("NEWWORLDLAYOUT", 0, 0, NewWorldLayoutHandler);
}
